// São Paulo's RPS written from a rich note, byte for byte, valid against the layout's written schema; the
// rate, amount, taker, intermediary and place-of-service rules as cases; the RPS read back and the
// municipality's note read from the shared sample, with the reader's own rules as cases.

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/NFSeR.h"
#include "nfse/classic/NFSeW_SP.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <string>

namespace classic_sao_paulo_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;

namespace {

// Amounts come from text so that the cents are exact. The text must parse, since the result is
// dereferenced without a check.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// The base note for the writing tests and the read-back. The cases name just the field they alter
// and lean on the values here for the others, so a change in this function moves the golden file
// and many expected texts with it.
void Rica(TNFSe& n) {
  // The writer only copies the signature the notes list computed.
  n.Assinatura = "c2lnbmVkLXJwcw==";
  n.Prestador.InscricaoMunicipal = "39616924";
  n.IdentificacaoRps.Numero = "120";
  n.IdentificacaoRps.Serie = "A";
  n.IdentificacaoRps.Tipo = trRPS;
  n.DataEmissao = dfe::EncodeDateTime(2024, 6, 3, 10, 15, 0);
  n.Status = srNormal;
  n.TipoTributacaoRPS = ttTribforaMun;
  // Written as digits alone, 07498, and read back as the item 74.98: the leading zero goes and the
  // four digits left split in pairs.
  n.Servico.ItemListaServico = "07.498";
  // The accents and the ampersand are deliberate input: the accents are dropped in the writing,
  // while the ampersand has to survive the XML escaping and come back as itself.
  n.Servico.Discriminacao = "Manutenção de ar-condicionado & filtros";
  // Kept different from the taker's municipality, 3550308, so that the place of service found in
  // the XML shows which of the two fields it came from. It is written because the taxation above
  // is ttTribforaMun; two cases below switch that and expect the tag to vanish.
  n.Servico.MunicipioIncidencia = 3518800;
  n.Servico.ValorCargaTributaria = C("137.50");
  n.Servico.PercentualCargaTributaria = C("9.00");
  n.Servico.FonteCargaTributaria = "IBPT";
  TValores& v = n.Servico.Valores;
  // Whole amounts and amounts with cents are mixed on purpose, because the layout writes 1000.00
  // as 1000 but keeps both decimals of a value such as 1500.50.
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorInss = C("11.00");
  v.ValorIr = C("15.00");
  v.ValorCsll = C("10.00");
  // A percentage, not a fraction: São Paulo's XML carries it as 0.05 and Blumenau's as 5.00.
  v.Aliquota = 5;
  v.IssRetido = stNormal;
  TDadosTomador& t = n.Tomador;
  // Documents and registrations are given with punctuation so the tests can see it removed: this
  // one is expected as 11444777000161.
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "1.234.567-8";
  t.IdentificacaoTomador.InscricaoEstadual = "110.042.490.114";
  t.RazaoSocial = "Tomadora & Filhos Ltda";
  t.Endereco.TipoLogradouro = "AV";
  t.Endereco.Endereco = "Avenida Paulista";
  t.Endereco.Numero = "900";
  t.Endereco.Complemento = "Conj 41";
  t.Endereco.Bairro = "Bela Vista";
  t.Endereco.CodigoMunicipio = "3550308";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "01310-100";
  t.Contato.Email = "compras@tomadora.com.br";
  TIdentificacaoIntermediarioServico& i = n.IntermediarioServico;
  i.CpfCnpj = "11.222.333/0001-81";
  i.InscricaoMunicipal = "7654321";
  // Differs from the note's own stNormal, so that taking one flag for the other would change the
  // XML.
  i.IssRetido = stRetencao;
  i.EMail = "agencia@intermediaria.com.br";
  n.ConstrucaoCivil.nCei = "123456789012";
  n.ConstrucaoCivil.nMatri = "MAT-77";
}

// Flattens the alert list into one text, which serves both as a failure message and as something a
// case can search for a fragment.
std::string Alertas(Escrita& e) { return testing::PrintToString(e.c().Gerador.ListaDeAlertas); }

}  // namespace

// Compares the rich note with the golden file first and then with the schema. The golden pins the
// bytes; the schema shows that variants with no golden of their own, such as a note without a
// taker, still have an accepted shape.
TEST(SaoPauloEscrita, RpsRicoIgualAoGoldenEValidoNoSchema) {
  auto e = Escrever(proSP, Rica);
  // Both providers resolve to the same layout, so Blumenau's notes go through the same writer and
  // differ by provider inside it, as the rate and place-of-service cases show.
  EXPECT_EQ(Tracos(proSP).layout, loSP);
  EXPECT_EQ(Tracos(proNotaBlu).layout, loSP);
  ConfereGolden("sp-rps.xml", e->xml());
  EXPECT_TRUE(e->ok) << Alertas(*e);
  EXPECT_EQ(e->nfse->InfID.ID, "120");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "120.xml");
  EXPECT_FALSE(e->c().Gerador.Opcoes.SuprimirDecimais) << "the suppression is on only while writing";
  const std::string x = e->xml();
  // Searching backwards from position 0 can match at the very start or not at all, so a result of
  // 0 means the XML begins with this text. It fixes the order too: signature, then key, then the
  // provider's registration.
  EXPECT_EQ(x.rfind("<RPS><Assinatura>c2lnbmVkLXJwcw==</Assinatura><ChaveRPS><InscricaoPrestador>39616924", 0), 0u)
      << x;
  EXPECT_TRUE(Tem(x, "<CPFCNPJTomador><CNPJ>11444777000161</CNPJ></CPFCNPJTomador>"));
  EXPECT_TRUE(Tem(x, "<CPFCNPJIntermediario><CNPJ>11222333000181</CNPJ></CPFCNPJIntermediario>"));
  EXPECT_EQ(Entre(x, "MunicipioPrestacao"), "3518800");

  // The schema is the system's request, which declares the RPS standing alone in the system's namespace.
  const std::string schema = EsquemaProprio("ISSSaoPaulo/1.00/PedidoEnvioRPS_v01.xsd");
  // The writer's root carries no namespace, as the prefix checked above shows, while the schema
  // declares the RPS in one. The root is moved there before validating, or even a well-formed RPS
  // would not match the declaration.
  const auto sozinho = [](const std::string& rps) {
    return RaizNoEspaco(rps, "http://www.prefeitura.sp.gov.br/nfe");
  };
  EXPECT_TRUE(AceitoPeloValidarLote(sozinho(x), schema));
  auto semTomador = Escrever(proSP, Rica, [](TNFSe& n) {
    n.Tomador = TDadosTomador{};
    n.IntermediarioServico = TIdentificacaoIntermediarioServico{};
  });
  EXPECT_TRUE(AceitoPeloValidarLote(sozinho(semTomador->xml()), schema));
  // Substitution writes ISSRetido empty, which the system's layout writes too.
  auto substituicao = Escrever(proSP, Rica, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; });
  EXPECT_TRUE(AceitoPeloValidarLote(sozinho(substituicao->xml()), schema));
  // The ampersand is outside the Base64 alphabet. This refusal also guards the checks above it: it
  // shows that the validation looks at content and does not simply accept whatever it is given.
  auto semBase64 = Escrever(proSP, Rica, [](TNFSe& n) { n.Assinatura = "assinado & sem base64"; });
  EXPECT_FALSE(AceitoPeloValidarLote(sozinho(semBase64->xml()), schema)) << "the signature goes in Base64";
  // The skip returns from the test at this point, so the checks that need the external tool come
  // last and those above have already run. A new check that does not need xmllint belongs before
  // this line.
  if (!TemXmllint()) GTEST_SKIP() << "sem xmllint";
  EXPECT_TRUE(AceitoPeloXmllint(sozinho(x), schema));
  EXPECT_FALSE(AceitoPeloXmllint(sozinho(semBase64->xml()), schema));
}

// São Paulo gets the percentage divided by 100 with no trailing zeros, so 2.75 becomes 0.0275 and
// 5 becomes 0.05. Blumenau gets the percentage itself with two decimals, so 2.5 becomes 2.50. A
// zero rate for São Paulo and a negative one for Blumenau both come out as a bare 0.
TEST(SaoPauloEscrita, AliquotaNasDuasFormas) {
  struct Caso {
    double aliquota;
    TnfseProvedor provedor;
    const char* texto;
  };
  for (const Caso& c : {Caso{5, proSP, "0.05"}, Caso{5, proNotaBlu, "5.00"}, Caso{2.5, proSP, "0.025"},
                        Caso{2.75, proSP, "0.0275"}, Caso{0, proSP, "0"}, Caso{-1, proNotaBlu, "0"},
                        Caso{2.5, proNotaBlu, "2.50"}}) {
    EXPECT_EQ(TNFSeW_SP::TextoAliquota(c.aliquota, c.provedor), c.texto) << c.aliquota << " " << c.provedor;
  }
  // Ties the helper to the document: the same text has to reach the tag when a whole note is
  // written.
  EXPECT_EQ(Entre(Escrever(proNotaBlu, Rica)->xml(), "AliquotaServicos"), "5.00");
}

// Each row changes at most one thing in the rich note and looks at one tag. The expected text
// separates two outcomes that are easy to confuse: "(ausente)" means the tag is not in the XML,
// while an empty text means it is there with nothing inside, as the substitution row expects.
TEST(SaoPauloEscrita, ValoresTomadorELocalDaPrestacao) {
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
    const char* alerta;  // a piece of the one alert expected, or nullptr for none
  };
  // Zero is not handled alike everywhere: a zero deduction is still written as 0, but a zero PIS
  // drops its tag. A missing document has a similar effect on the intermediary, whose e-mail
  // disappears as well, although the rich note still fills it in.
  const Caso casos[] = {
      {"valor inteiro sem decimais", proSP, [](TNFSe& n) { n.Servico.Valores.ValorServicos = C("1500.00"); },
       "ValorServicos", "1500", nullptr},
      {"valor com fração", proSP, [](TNFSe& n) { n.Servico.Valores.ValorServicos = C("1500.50"); },
       "ValorServicos", "1500.50", nullptr},
      {"dedução zero ainda escrita", proSP, [](TNFSe& n) { n.Servico.Valores.ValorDeducoes = Currency(); },
       "ValorDeducoes", "0", nullptr},
      {"PIS zero omitido", proSP, [](TNFSe& n) { n.Servico.Valores.ValorPis = Currency(); }, "ValorPIS",
       "(ausente)", nullptr},
      {"tomador por CPF", proSP, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "123.456.789-09"; }, "CPF",
       "12345678909", nullptr},
      {"tomador sem documento", proSP, [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       "CPFCNPJTomador", "(ausente)", nullptr},
      {"ISS retido", proSP, [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, "ISSRetido", "true", nullptr},
      {"substituição: vazio com alerta", proSP, [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; },
       "ISSRetido", "", "Nenhum valor informado"},
      {"RPS conjugado", proSP, [](TNFSe& n) { n.IdentificacaoRps.Tipo = trNFConjugada; }, "TipoRPS", "RPS-M",
       nullptr},
      {"cupom", proSP, [](TNFSe& n) { n.IdentificacaoRps.Tipo = trCupom; }, "TipoRPS", "RPS-C", nullptr},
      {"cancelado", proSP, [](TNFSe& n) { n.Status = srCancelado; }, "StatusRPS", "C", nullptr},
      {"no município: sem local", proSP, [](TNFSe& n) { n.TipoTributacaoRPS = ttTribnoMun; }, "MunicipioPrestacao",
       "(ausente)", nullptr},
      {"isento no município: sem local", proSP, [](TNFSe& n) { n.TipoTributacaoRPS = ttTribnoMunIsento; },
       "MunicipioPrestacao", "(ausente)", nullptr},
      {"Blumenau: nunca o local", proNotaBlu, nullptr, "MunicipioPrestacao", "(ausente)", nullptr},
      {"intermediário sem documento: sem bloco", proSP, [](TNFSe& n) { n.IntermediarioServico.CpfCnpj.clear(); },
       "EmailIntermediario", "(ausente)", nullptr},
      {"código de serviço só dígitos", proSP, nullptr, "CodigoServico", "07498", nullptr},
      // Five characters at most, four decimals and the point counted: a burden with a fraction is oversized.
      {"carga tributária de dois dígitos", proSP, [](TNFSe& n) { n.Servico.PercentualCargaTributaria = C("13.75"); },
       "PercentualCargaTributaria", "13.7500", "PercentualCargaTributaria"},
      {"carga tributária inteira", proSP, nullptr, "PercentualCargaTributaria", "9", nullptr},
  };
  // The note is built again for every row, so adjustments do not pile up and the rows can be
  // reordered. A null adjustment leaves the rich note as it is.
  for (const Caso& caso : casos) {
    auto e = Escrever(caso.provedor, Rica, caso.ajuste);
    EXPECT_EQ(Entre(e->xml(), caso.tag), caso.esperado) << caso.nome << "\n" << e->xml();
    // The ok flag and the alerts are two sides of one result: a row without an expected alert must
    // end ok, and a row with one must not. An alert does not stop the writing, which is why the
    // tag's text is compared before this point in both cases.
    if (!caso.alerta) {
      EXPECT_TRUE(e->ok) << caso.nome << ": " << Alertas(*e);
      continue;
    }
    EXPECT_FALSE(e->ok) << caso.nome;
    EXPECT_TRUE(Tem(Alertas(*e), caso.alerta)) << caso.nome << ": " << Alertas(*e);
  }
  // A taker with no document keeps its address group, empty when it has nothing.
  auto vazio = Escrever(proSP, Rica, [](TNFSe& n) { n.Tomador = TDadosTomador{}; });
  // The two spellings of an empty element mean the same in XML, so either passes. The neighbours
  // in the searched text matter more: they show that no document, registration or name is written
  // between the withheld flag and the address, nor an e-mail after it.
  EXPECT_TRUE(Tem(vazio->xml(), "<ISSRetido>false</ISSRetido><EnderecoTomador></EnderecoTomador><CPFCNPJIntermediario>") ||
              Tem(vazio->xml(), "<ISSRetido>false</ISSRetido><EnderecoTomador/><CPFCNPJIntermediario>"))
      << vazio->xml();
}

// Writes the rich note and reads it into a blank one, so a value found there must have come
// through the XML. The trip is not lossless: the hour of emission, the accents, the punctuation
// and the address complement do not come back.
TEST(SaoPauloLeitura, RpsEscritoELidoDeVolta) {
  auto e = Escrever(proSP, Rica);
  TNFSe n;
  TNFSeR r(n);
  // The text and the provider both have to be set before the reading call, as the provider decides
  // how the rate is understood.
  r.Leitor.Arquivo = e->xml();
  r.Provedor = proSP;
  ASSERT_TRUE(r.LerRPS());
  EXPECT_EQ(n.Prestador.InscricaoMunicipal, "39616924");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "120");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.InfID.ID, "120") << "the number's digits alone, no series";
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 6, 3)) << "the emission comes back as a date";
  EXPECT_EQ(n.TipoTributacaoRPS, ttTribforaMun);
  EXPECT_EQ(n.Status, srNormal);
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("1000.00"));
  EXPECT_EQ(v.ValorDeducoes, C("100.00"));
  // Compared with a tolerance because the rate goes from 5 to 0.05 and back through floating
  // point, and may not land on exactly 5.
  EXPECT_NEAR(v.Aliquota, 5, 1e-9) << "the fraction back as a percentage";
  EXPECT_EQ(v.IssRetido, stNormal);
  EXPECT_EQ(v.ValorPis, C("6.50"));
  EXPECT_EQ(v.ValorCofins, C("30.00"));
  EXPECT_EQ(v.ValorInss, C("11.00"));
  EXPECT_EQ(v.ValorIr, C("15.00"));
  EXPECT_EQ(v.ValorCsll, C("10.00"));
  EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "07498");
  EXPECT_EQ(n.Servico.ItemListaServico, "74.98") << "the service code, normalised as an item";
  EXPECT_EQ(n.Servico.Discriminacao, "Manutencao de ar-condicionado & filtros") << "the writer drops the accents";
  // The reader repeats the description in this field, although the rich note never filled it.
  EXPECT_EQ(n.OutrasInformacoes, n.Servico.Discriminacao);
  const TDadosTomador& t = n.Tomador;
  EXPECT_EQ(t.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(t.IdentificacaoTomador.InscricaoMunicipal, "12345678");
  EXPECT_EQ(t.IdentificacaoTomador.InscricaoEstadual, "110042490114");
  EXPECT_EQ(t.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(t.Endereco.Endereco, "Avenida Paulista");
  EXPECT_EQ(t.Endereco.Numero, "900");
  EXPECT_EQ(t.Endereco.Complemento, "") << "written as ComplementoEndereco, read as Complemento";
  EXPECT_EQ(t.Endereco.CodigoMunicipio, "3550308");
  EXPECT_EQ(t.Endereco.xMunicipio, "") << "the RPS reader names no municipality";
  EXPECT_EQ(t.Endereco.CEP, "01310100");
  EXPECT_EQ(t.Contato.Email, "compras@tomadora.com.br");

  // Blumenau keeps the rate as written.
  auto blu = Escrever(proNotaBlu, Rica);
  TNFSe b;
  TNFSeR rb(b);
  rb.Leitor.Arquivo = blu->xml();
  rb.Provedor = proNotaBlu;
  ASSERT_TRUE(rb.LerRPS());
  // Here 5.00 must stay 5; applying São Paulo's conversion to it would give 500.
  EXPECT_NEAR(b.Servico.Valores.Aliquota, 5, 1e-9);
}

TEST(SaoPauloLeitura, RegrasDoRps) {
  struct Caso {
    const char* texto;
    TnfseProvedor provedor;
    TnfseStatusRPS status;
    TnfseTTributacaoRPS tributacao;
    double aliquota;
    TnfseSituacaoTributaria retido;
  };
  // The first row shows that letter case is ignored in the status, the taxation and the withheld
  // flag. The second has the same 0.05 as the first but keeps it, being Blumenau's, and lacks a
  // status, which reads as normal. In the third, "sim" does not count as withheld and a missing
  // rate reads as 0.
  const Caso casos[] = {
      {"<RPS><StatusRPS>c</StatusRPS><TributacaoRPS>x</TributacaoRPS><AliquotaServicos>0.05</AliquotaServicos>"
       "<ISSRetido>TRUE</ISSRetido></RPS>",
       proSP, srCancelado, ttTribnoMunSuspensa, 5, stRetencao},
      {"<RPS><TributacaoRPS>Q</TributacaoRPS><AliquotaServicos>0.05</AliquotaServicos></RPS>", proNotaBlu, srNormal,
       ttTribnoMun, 0.05, stNormal},
      {"<RPS><TributacaoRPS>P</TributacaoRPS><ISSRetido>sim</ISSRetido></RPS>", proSP, srNormal, ttExpServicos, 0,
       stNormal},
  };
  for (const Caso& c : casos) {
    TNFSe n;
    TNFSeR r(n);
    r.Leitor.Arquivo = c.texto;
    r.Provedor = c.provedor;
    ASSERT_TRUE(r.LerRPS());
    EXPECT_EQ(n.Status, c.status) << c.texto;
    EXPECT_EQ(n.TipoTributacaoRPS, c.tributacao) << c.texto;
    EXPECT_NEAR(n.Servico.Valores.Aliquota, c.aliquota, 1e-9) << c.texto;
    EXPECT_EQ(n.Servico.Valores.IssRetido, c.retido) << c.texto;
  }
  // Without "RPS" nothing of it is read, but the key and the taker's document are still found anywhere.
  TNFSe n;
  // A marker: if the reader touched the description, even to blank it, the check after the reading
  // would see the change.
  n.Servico.Discriminacao = "antes";
  TNFSeR r(n);
  r.Leitor.Arquivo =
      "<Lote><ChaveRPS><InscricaoPrestador>77</InscricaoPrestador><SerieRPS>B</SerieRPS>"
      "<NumeroRPS>00012</NumeroRPS></ChaveRPS><CPFCNPJTomador><CNPJ>44555666000199</CNPJ><CPF>12345678909</CPF>"
      "</CPFCNPJTomador></Lote>";
  r.Provedor = proSP;
  // Succeeds even without the RPS group, so a true result here does not prove that an RPS was
  // found.
  EXPECT_TRUE(r.LerRPS());
  EXPECT_EQ(n.Servico.Discriminacao, "antes");
  EXPECT_EQ(n.Servico.ItemListaServico, "00.01") << "the item is still settled";
  EXPECT_EQ(n.IdentificacaoRps.Numero, "00012");
  EXPECT_EQ(n.InfID.ID, "00012");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199") << "both: the CNPJ";
}

TEST(SaoPauloLeitura, NotaDaAmostraComum) {
  TNFSe n;
  TNFSeR r(n);
  // A file that cannot be read falls back to an empty text instead of dereferencing an empty
  // optional.
  r.Leitor.Arquivo = qv::text::LeArquivo(std::string(NFSE_AMOSTRAS) + "/sp-nfse.xml").value_or("");
  r.Provedor = proSP;
  // Taken before the reading, so that the stamped moment can be compared without knowing the exact
  // time.
  const dfe::TDateTime antes = dfe::Agora();
  ASSERT_TRUE(r.LerNFSe());
  EXPECT_GE(n.dhRecebimento, antes) << "the moment of reading";
  EXPECT_EQ(n.Numero, "4105");
  EXPECT_EQ(n.CodigoVerificacao, "T7KQ-P2DM");
  EXPECT_EQ(n.Protocolo, "88120");
  EXPECT_EQ(n.NumeroLote, "88120");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDateTime(2024, 6, 3, 10, 15, 42));
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2024, 6, 3));
  EXPECT_EQ(n.Status, srNormal);
  EXPECT_EQ(n.Cancelada, snNao);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "00012");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "B");
  // In a note the identifier joins number and series, while the RPS reader above uses the number
  // alone.
  EXPECT_EQ(n.InfID.ID, "00012B");
  const TDadosPrestador& p = n.PrestadorServico;
  EXPECT_EQ(p.IdentificacaoPrestador.InscricaoMunicipal, "39616924");
  EXPECT_EQ(p.IdentificacaoPrestador.Cnpj, "11222333000181");
  EXPECT_EQ(p.RazaoSocial, "Oficina Paulista Ltda");
  EXPECT_EQ(p.Contato.Email, "fiscal@oficina.com.br");
  EXPECT_EQ(p.Endereco.TipoLogradouro, "R");
  EXPECT_EQ(p.Endereco.Complemento, "Loja 3");
  // The provider's municipality name is checked for presence alone, and the taker's is then
  // compared with it, so the spelling of the name is not pinned.
  EXPECT_FALSE(p.Endereco.xMunicipio.empty());
  const TDadosTomador& t = n.Tomador;
  EXPECT_EQ(t.IdentificacaoTomador.CpfCnpj, "12345678909") << "only the CPF: the CPF";
  EXPECT_EQ(t.RazaoSocial, "Maria Tomadora");
  EXPECT_EQ(t.Endereco.Complemento, "Conj 41");
  EXPECT_EQ(t.Endereco.TipoLogradouro, "") << "the taker's street kind is not read";
  EXPECT_EQ(t.Endereco.xMunicipio, p.Endereco.xMunicipio);
  EXPECT_EQ(n.Servico.ItemListaServico, "74.98");
  const TValores& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, C("1000.00"));
  EXPECT_NEAR(v.Aliquota, 5, 1e-9);
  EXPECT_EQ(v.ValorIss, C("50.00"));
  EXPECT_EQ(v.IssRetido, stNormal);
  // The gross 1000.00 less 36.50 of PIS and COFINS gives 963.50. The ISS of 50.00 is not taken
  // off, as it is not withheld here. The net amount of ValoresNfse, checked next, is a separate
  // figure that stays at the gross.
  EXPECT_EQ(v.ValorLiquidoNfse, C("963.50")) << "less PIS and COFINS";
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, C("1000.00"));
  EXPECT_EQ(n.ValoresNfse.BaseCalculo, C("1000.00"));
}

TEST(SaoPauloLeitura, RegrasDaNota) {
  // A template whose uppercase words are replaced for each case. The search is case-sensitive, so
  // STATUS does not hit the StatusNFe tag around it; a new placeholder must likewise differ from
  // every tag and value that precedes it.
  const std::string base =
      "<NFe><StatusNFe>STATUS</StatusNFe>SIMPLES<ISSRETIDO/><AliquotaServicos>0.05</AliquotaServicos>"
      "<ChaveRPS><NumeroRPS>7</NumeroRPS><SerieRPS>C</SerieRPS></ChaveRPS>"
      "<EnderecoTomador><Cidade>CIDADE</Cidade></EnderecoTomador></NFe>";
  struct Caso {
    const char* status;
    const char* simples;
    const char* retido;
    const char* cidade;
    TnfseProvedor provedor;
    TnfseStatusRPS esperadoStatus;
    TnfseSimNao cancelada;
    TnfseSimNao optante;
    TnfseSituacaoTributaria esperadoRetido;
    double aliquota;
    bool comMunicipio;
  };
  // Absent tags have their own meaning here. With no ISSRetido the note reads as withheld, the
  // opposite of the RPS reader, and with no OpcaoSimples the provider counts as an opter, while a
  // 0 there means it is not. A municipality name needs a known numeric code: neither 9999999 nor a
  // city written out gives one.
  const Caso casos[] = {
      {"C", "<OpcaoSimples>0</OpcaoSimples>", "", "3550308", proSP, srCancelado, snSim, snNao, stRetencao, 5, true},
      {"N", "<OpcaoSimples>4</OpcaoSimples>", "<ISSRetido>true</ISSRetido>", "9999999", proNotaBlu, srNormal, snNao,
       snSim, stRetencao, 0.05, false},
      {"N", "", "<ISSRetido>false</ISSRetido>", "São Paulo", proSP, srNormal, snNao, snSim, stNormal, 5, false},
  };
  for (const Caso& c : casos) {
    std::string texto = base;
    // The second argument is the placeholder's length, so it has to change along with the
    // placeholder's text.
    texto.replace(texto.find("STATUS"), 6, c.status);
    texto.replace(texto.find("SIMPLES"), 7, c.simples);
    texto.replace(texto.find("<ISSRETIDO/>"), 12, c.retido);
    texto.replace(texto.find("CIDADE"), 6, c.cidade);
    TNFSe n;
    // Blumenau's row starts with an identifier already set, to see it kept; the others start blank
    // and get number and series, 7C.
    n.InfID.ID = c.provedor == proNotaBlu ? "ja-tinha" : "";
    TNFSeR r(n);
    r.Leitor.Arquivo = texto;
    r.Provedor = c.provedor;
    ASSERT_TRUE(r.LerNFSe()) << texto;
    EXPECT_EQ(n.Status, c.esperadoStatus) << texto;
    EXPECT_EQ(n.Cancelada, c.cancelada) << texto;
    EXPECT_EQ(n.OptanteSimplesNacional, c.optante) << texto;
    EXPECT_EQ(n.Servico.Valores.IssRetido, c.esperadoRetido) << texto;
    EXPECT_NEAR(n.Servico.Valores.Aliquota, c.aliquota, 1e-9) << texto;
    EXPECT_NEAR(n.ValoresNfse.Aliquota, c.aliquota, 1e-9) << texto;
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio.empty(), !c.comMunicipio) << texto;
    EXPECT_EQ(n.InfID.ID, c.provedor == proNotaBlu ? "ja-tinha" : "7C") << "filled only when empty";
  }
  TNFSe m;
  // Set beforehand so that a failed reading can be told from one that overwrote the number with
  // the 9 in the text.
  m.Numero = "1";
  TNFSeR l(m);
  l.Leitor.Arquivo = "<Documento><NumeroNFe>9</NumeroNFe></Documento>";
  l.Provedor = proSP;
  EXPECT_FALSE(l.LerNFSe());
  EXPECT_EQ(m.Numero, "1") << "a text with no note leaves the note as it was";
}

}  // namespace classic_sao_paulo_test
