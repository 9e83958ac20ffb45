// The Giap system: its RPS written from a rich note, checked against the system's field list, read back,
// and its returned note read from the municipal sample both engines share.

#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "nfse/classic/ComponenteNFSe.h"
#include "nfse/classic/NFSeW.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/tests/EscritaDeTeste.h"
#include "nfse/classic/tests/LeitorDeTeste.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace classic_giap_test {

using namespace nfse::classic;
using namespace classic_escrita_municipal_test;
using classic_leitor_test::Amostra;
using classic_leitor_test::Ler;
using classic_leitor_test::Leitura;

namespace {

// Golden files are found relative to the NFSE_ARQINI folder given at build time, so the tests do
// not depend on the directory they are run from.
const std::string kGolden = std::string(NFSE_ARQINI) + "/../golden/";
const std::string kSchema = EsquemaProprio("Giap/nfe.xsd");

// An amount that does not parse leaves nothing to dereference, so the literals must be valid.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// A note with every field the layout carries: deductions, discount, withholdings and a foreign taker.
void Rica(TNFSe& n) {
  n.IdentificacaoRps.Numero = "41";
  n.IdentificacaoRps.Serie = "U";
  // This is the date the layout writes in dataEmissao, as 05/03/2021. The note's own DataEmissao
  // is left unset.
  n.DataEmissaoRps = dfe::EncodeDate(2021, 3, 5);
  // The registration is written from Prestador but read back into
  // PrestadorServico.IdentificacaoPrestador, which is why the round trip compares two different
  // fields.
  n.Prestador.InscricaoMunicipal = "998877";
  TEndereco& p = n.PrestadorServico.Endereco;
  p.Endereco = "Rua do Prestador";
  p.Numero = "120";
  p.Complemento = "Sala 2";
  p.Bairro = "Centro";
  p.xMunicipio = "Florianopolis";
  p.UF = "SC";
  p.xPais = "Brasil";
  p.CEP = "88000-000";
  TDadosTomador& t = n.Tomador;
  // Punctuated on purpose: the document is written as digits, and its eleven digits make the taker
  // type F.
  t.IdentificacaoTomador.CpfCnpj = "123.456.789-09";
  // Text around a single digit shows the filter at work: the tag ie receives just 0.
  t.IdentificacaoTomador.InscricaoEstadual = "ISENTO 0";
  t.RazaoSocial = "Joao & Maria";
  t.Endereco.Endereco = "Calle Mayor";
  t.Endereco.Numero = "7";
  t.Endereco.Complemento = "2o piso";
  t.Endereco.Bairro = "Centro";
  // With 9999999 the town is written as given in xMunicipio, Buenos Aires. A real IBGE code such
  // as 4205407 is instead turned into town and state, Florianopolis/SC.
  t.Endereco.CodigoMunicipio = "9999999";
  t.Endereco.xMunicipio = "Buenos Aires";
  t.Endereco.UF = "EX";
  t.Endereco.xPais = "Argentina";
  t.Endereco.CEP = "C1002";
  t.Contato.Email = "joao@exemplo.ar";
  TValores& v = n.Servico.Valores;
  v.ValorServicos = C("1000.00");
  v.ValorDeducoes = C("100.00");
  v.DescontoIncondicionado = C("50.00");
  v.ValorPis = C("6.50");
  v.ValorCofins = C("30.00");
  v.ValorInss = C("0");
  v.ValorIr = C("15.00");
  v.ValorCsll = C("10.00");
  // The amount is 2.5 percent of the 1000.00 of services. Being above zero, it makes the reader
  // mark the ISS as withheld.
  v.ValorIssRetido = C("25.00");
  v.Aliquota = 2.5;
  n.Servico.ItemListaServico = "14.01";
  n.Servico.CodigoCnae = "4520-0/01";
  n.Servico.Discriminacao = "Revisao;Troca de oleo";
  n.OutrasInformacoes = "Pedido 99";
}

// Fixes the provider and the base note, so a test states just what differs from it; a null
// adjustment leaves the note as it is. The inner call must be qualified, since the bare name would
// find this function first.
std::unique_ptr<Escrita> Escrever(void (*ajuste)(TNFSe&) = nullptr) {
  return classic_escrita_municipal_test::Escrever(proGiap, Rica, ajuste);
}

}  // namespace

// The two names differ: the ID joins number and series, 41U, while the file name takes the number
// alone.
TEST(GiapEscrita, RpsRicoIgualAoGoldenComOsAlertasDeTamanho) {
  auto e = Escrever();
  EXPECT_EQ(Tracos(proGiap).layout, loGiap);
  EXPECT_EQ(e->nfse->InfID.ID, "41U");
  EXPECT_EQ(e->c().ObterNomeArquivo(), "41.xml");
  const std::string arquivo = kGolden + "giap-rps.xml";
  // With the variable set to any value, the golden is overwritten by the current output before it
  // is read, so the comparison below cannot fail in that run. The stream is a temporary, closed at
  // the end of the statement, and the file is therefore complete when read back.
  if (std::getenv("QV_ATUALIZA_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << e->xml();
  EXPECT_EQ(e->xml(), qv::text::LeArquivo(arquivo).value_or("(ausente)"));

  // Every amount takes the size of the layout's amounts (15, as the rate and the service value): a real RPS,
  // 0.00 amounts included, is written without an alert.
  EXPECT_TRUE(e->ok) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  EXPECT_TRUE(e->c().Gerador.ListaDeAlertas.empty()) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
}

// The RPS is judged twice, by the component's own ValidarLote and by xmllint, so that a mistake in
// one validator does not pass unnoticed.
TEST(GiapEscrita, RpsValidoNoSchemaDoSistema) {
  auto e = Escrever();
  ssltest::Certificado const& cert = ssltest::Padrao();
  // The component gets its crypto library, signature library and test certificate before
  // ValidarLote is called on it.
  TMotorNFSeClassico c;
  c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  c.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  c.Configuracoes().Certificados().SetDadosPFX(cert.pfx);
  c.Configuracoes().Certificados().SetSenha(cert.senha);
  EXPECT_NO_THROW(c.NotasFiscais().ValidarLote(e->xml(), kSchema));
  // The counter-example: a note holding just an empty provider group must be refused. Without it,
  // a validation that accepted everything would pass the line above.
  EXPECT_THROW(c.NotasFiscais().ValidarLote("<notaFiscal><dadosPrestador/></notaFiscal>", kSchema),
               ENFSeException);

  // The shell's exit status tells whether the tool is installed. Skipping ends the test, so this
  // stays after the checks that do not need it.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "sem xmllint";
  // The process id in the name keeps test processes running side by side from overwriting each
  // other's file.
  const std::string arquivo = ssltest::PastaTemp() + "/giap-rps-" + std::to_string(::getpid()) + ".xml";
  std::ofstream(arquivo, std::ios::binary) << e->xml();
  // All output is discarded, so the exit status is the whole verdict, zero meaning valid. A failed
  // EXPECT does not leave the function, and the file is still removed below.
  EXPECT_EQ(std::system(("xmllint --noout --nonet --schema " + kSchema + " " + arquivo + " >/dev/null 2>&1").c_str()), 0);
  std::filesystem::remove(arquivo);
}

// One layout rule per case, each on a fresh note, looked up by the tag that shows it.
TEST(GiapEscrita, CasosDoLayout) {
  struct Caso {
    const char* nome;
    void (*ajuste)(TNFSe&);
    const char* tag;
    const char* esperado;
  };
  // A null adjustment means the rich note already holds the case. Two results are easy to
  // overlook: a municipality code that is not a number gives an empty town, not an error, and a
  // taker without any document is written as J, the same as a CNPJ.
  const Caso casos[] = {
      {"cidade do tomador estrangeiro", nullptr, "cidade", "Buenos Aires"},
      {"cidade pelo código IBGE", [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "4205407"; }, "cidade",
       "Florianopolis/SC"},
      {"código que não é número", [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "abc"; }, "cidade", ""},
      {"CPF é F", nullptr, "tipoDoc", "F"},
      {"CNPJ é J", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "44.555.666/0001-99"; }, "tipoDoc", "J"},
      {"sem documento é J", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, "tipoDoc", "J"},
      {"item sem ponto", nullptr, "codigo", "1401"},
      {"CNAE só dígitos", nullptr, "cnae", "4520001"},
      {"';' vira a quebra de linha", nullptr, "descricao", "Revisao|Troca de oleo"},
      {"IE só dígitos", nullptr, "ie", "0"},
      {"data DD/MM/YYYY", nullptr, "dataEmissao", "05/03/2021"},
  };
  for (const Caso& caso : casos) {
    auto e = Escrever(caso.ajuste);
    const std::string xml = e->xml();
    const std::string tag = caso.tag;
    const std::string tomador = Entre(xml, "dadosTomador");
    // These three tags are looked for inside the taker's group, so that the provider, who has a
    // town as well, cannot answer for the taker. A new case on a tag that both groups carry must
    // be added to this condition.
    const std::string onde = tag == "cidade" || tag == "ie" || tag == "tipoDoc" ? tomador : xml;
    EXPECT_EQ(Entre(onde, tag), caso.esperado) << caso.nome;
  }
}

// The tags of an issued note depend on the note having a number and a code, and blanks count as
// having none.
TEST(GiapEscrita, NotaJaEmitidaLevaNumeroCodigoELink) {
  auto pendente = Escrever([](TNFSe& n) {
    n.Numero = "  ";
    n.CodigoVerificacao = " ";
  });
  // The names are searched as bare text, not as tags, so the rich note must not contain any of
  // these words in its values.
  for (const char* tag : {"numeroNota", "codigoVerificacao", "link"}) EXPECT_FALSE(Tem(pendente->xml(), tag)) << tag;

  auto emitida = Escrever([](TNFSe& n) {
    n.Numero = "217";
    n.CodigoVerificacao = "AB12CD34";
    n.Link = "http://x";
  });
  // One unbroken string fixes both the order of the tags and their place: right after the RPS
  // number and last in the provider's group.
  EXPECT_TRUE(Tem(emitida->xml(),
                  "<numeroRps>41</numeroRps><numeroNota>217</numeroNota><codigoVerificacao>AB12CD34</codigoVerificacao>"
                  "<link>http://x</link></dadosPrestador>"));
}

// The alert list outlives a Gerar, unlike the document. The three-letter state MGX raises one
// alert per write, so two writes leave two, and a caller reusing a writer sees the earlier ones
// too.
TEST(GiapEscrita, AlertasDeUmaEscritaAnteriorContamNaSeguinte) {
  auto e = Escrever([](TNFSe& n) { n.PrestadorServico.Endereco.UF = "MGX"; });
  ASSERT_EQ(e->c().Gerador.ListaDeAlertas.size(), 1u) << testing::PrintToString(e->c().Gerador.ListaDeAlertas);
  const std::string primeira = e->xml();
  EXPECT_FALSE(e->Gerar());
  EXPECT_EQ(e->xml(), primeira) << "the document itself starts afresh";
  EXPECT_EQ(e->c().Gerador.ListaDeAlertas.size(), 2u) << "the first write's alerts are kept";
}

// Writes a note, reads the result with the Giap reader and compares the two. The fields that come
// back unchanged are checked first, then those the layout alters, against literals.
TEST(GiapEscrita, EscritoELidoDeVoltaComAsMesmasCifras) {
  auto e = Escrever([](TNFSe& n) {
    n.Numero = "217";
    n.CodigoVerificacao = "AB12CD34";
  });
  auto l = Ler(e->xml(), proGiap);
  ASSERT_TRUE(l.lido);
  const TNFSe& a = *e->nfse;
  const TNFSe& b = *l.nfse;
  EXPECT_DOUBLE_EQ(b.DataEmissaoRps, a.DataEmissaoRps);
  EXPECT_EQ(b.Numero, a.Numero);
  EXPECT_EQ(b.CodigoVerificacao, a.CodigoVerificacao);
  EXPECT_EQ(b.IdentificacaoRps.Numero, a.IdentificacaoRps.Numero);
  EXPECT_EQ(b.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, a.Prestador.InscricaoMunicipal);
  EXPECT_EQ(b.PrestadorServico.Endereco.Endereco, a.PrestadorServico.Endereco.Endereco);
  EXPECT_EQ(b.PrestadorServico.Endereco.xPais, a.PrestadorServico.Endereco.xPais);
  EXPECT_EQ(b.Tomador.RazaoSocial, a.Tomador.RazaoSocial);
  EXPECT_EQ(b.Tomador.Endereco.xMunicipio, a.Tomador.Endereco.xMunicipio);
  EXPECT_EQ(b.Tomador.Contato.Email, a.Tomador.Contato.Email);
  const TValores& va = a.Servico.Valores;
  const TValores& vb = b.Servico.Valores;
  // Pointers to members let one loop compare the same amount in both notes. An amount added to the
  // layout has to be added to this list to be covered.
  for (auto campo : {&TValores::ValorServicos, &TValores::ValorDeducoes, &TValores::DescontoIncondicionado,
                     &TValores::ValorPis, &TValores::ValorCofins, &TValores::ValorInss, &TValores::ValorIr,
                     &TValores::ValorCsll, &TValores::ValorIssRetido})
    EXPECT_EQ(vb.*campo, va.*campo);
  EXPECT_DOUBLE_EQ(vb.Aliquota, va.Aliquota);
  EXPECT_EQ(b.OutrasInformacoes, a.OutrasInformacoes);

  // What the layout does not carry back as it was given: digits only, the marker for ";", the service
  // item without its dot, a taker municipality the reader always sets to "0", the series dropped.
  EXPECT_EQ(b.Tomador.IdentificacaoTomador.CpfCnpj, "12345678909");
  EXPECT_EQ(b.Tomador.Endereco.CodigoMunicipio, "0");
  EXPECT_EQ(b.PrestadorServico.Endereco.CEP, "88000000");
  EXPECT_EQ(b.Servico.ItemListaServico, "1401");
  EXPECT_EQ(b.Servico.CodigoCnae, "4520001");
  EXPECT_EQ(b.Servico.Discriminacao, "Revisao|Troca de oleo");
  EXPECT_TRUE(b.IdentificacaoRps.Serie.empty());
  // The reader takes the ID from the note's number, not from the RPS number and series as the
  // writer does.
  EXPECT_EQ(b.InfID.ID, "217");
  // The withheld 25.00 alone sets two fields: being above zero it gives stRetencao, and the same
  // amount becomes ValorIss.
  EXPECT_EQ(vb.IssRetido, stRetencao);
  EXPECT_EQ(vb.ValorIss, C("25.00"));
  // The net value equals 1000.00 less the deductions of 100.00, the discount of 50.00 and the
  // withheld ISS of 25.00. The 61.50 of PIS, COFINS, IR and CSLL does not enter this figure.
  EXPECT_EQ(vb.ValorLiquidoNfse, C("825.00"));
}

// Reads a returned note and checks both the fields copied from it and those the reader derives:
// competence, ID and the ISS situation.
TEST(GiapLeitura, NotaDaAmostraComum) {
  auto l = Ler(Amostra("giap-nfse.xml"), proGiap);
  ASSERT_TRUE(l.lido);
  const TNFSe& n = *l.nfse;
  EXPECT_EQ(l.leitor->VersaoXML, "1");
  EXPECT_DOUBLE_EQ(n.DataEmissao, dfe::EncodeDate(2021, 3, 5));
  EXPECT_DOUBLE_EQ(n.DataEmissaoRps, dfe::EncodeDate(2021, 3, 5));
  // The competence is derived from the issue date as month and year, so 05/03/2021 gives 03/2021.
  EXPECT_EQ(n.Competencia, "03/2021");
  EXPECT_EQ(n.Numero, "21/7");
  // The number keeps its slash, 21/7, while the ID holds just its digits.
  EXPECT_EQ(n.InfID.ID, "217");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "41");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(n.Status, srNormal);
  EXPECT_EQ(n.Cancelada, snNao);
  EXPECT_EQ(n.CodigoVerificacao, "AB12CD34");
  EXPECT_EQ(n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal, "998877");
  EXPECT_EQ(n.PrestadorServico.Endereco.Numero, "120");
  EXPECT_TRUE(n.PrestadorServico.Contato.Telefone.empty()) << "the street number is no telephone";
  EXPECT_EQ(n.PrestadorServico.Endereco.xMunicipio, "Florianopolis");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "44555666000199");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Tomadora & Filhos Ltda");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "0");
  EXPECT_EQ(n.Tomador.Endereco.xMunicipio, "Florianopolis/SC");
  EXPECT_EQ(n.Tomador.Contato.Email, "compras@tomadora.com.br");
  // Only the first item is read; its rate replaces the group's (which has none of its own).
  EXPECT_EQ(n.Servico.Discriminacao, "Suporte tecnico mensal");
  EXPECT_EQ(n.Servico.ItemListaServico, "0107");
  EXPECT_EQ(n.Servico.CodigoCnae, "6201501");
  // The item's data goes straight into Servico, and the list of items stays empty; code that walks
  // the list finds nothing for this provider.
  EXPECT_EQ(n.Servico.ItemServico.Count(), 0);
  const TValores& v = n.Servico.Valores;
  EXPECT_DOUBLE_EQ(v.Aliquota, 2.5);
  EXPECT_EQ(v.ValorServicos, C("1000.00"));
  EXPECT_EQ(v.ValorPis, C("6.50"));
  EXPECT_EQ(v.IssRetido, stRetencao);
  EXPECT_EQ(v.ValorIss, C("25.00"));
  EXPECT_EQ(v.ValorLiquidoNfse, C("825.00"));
  EXPECT_EQ(v.BaseCalculo, C("825.00"));
  EXPECT_EQ(n.OutrasInformacoes, "Nota de teste");
}

// Edge cases of the reader, each in its own block with a new note.
TEST(GiapLeitura, GruposAusentesEDatas) {
  // No "notaFiscal": nothing of the note is touched.
  {
    // Set up by hand, not through Ler, so that the note can hold a value before the reading and
    // show that it survives. The root notaFiscalX also proves that the group's name must match
    // whole, not just by its beginning.
    Leitura l;
    l.nfse->Numero = "antes";
    l.leitor->Leitor.Arquivo = "<notaFiscalX/>";
    l.leitor->Provedor = proGiap;
    l.leitor->LayoutXML = loGiap;
    EXPECT_FALSE(l.leitor->LerNFSe_Giap());
    EXPECT_EQ(l.nfse->Numero, "antes");
  }
  // No date and no service detail: the zero date's competence, derived values from a new note.
  {
    auto l = Ler("<notaFiscal><dadosPrestador><numeroNota>5</numeroNota><dataEmissao></dataEmissao>"
                 "</dadosPrestador></notaFiscal>",
                 proGiap);
    ASSERT_TRUE(l.lido);
    EXPECT_DOUBLE_EQ(l.nfse->DataEmissao, 0);
    // An empty date is read as zero, which in the date type counted from 30/12/1899 falls in
    // December 1899. Such a competence therefore marks a missing date.
    EXPECT_EQ(l.nfse->Competencia, "12/1899");
    EXPECT_EQ(l.nfse->Servico.Valores.ValorIss, Currency());
    EXPECT_EQ(l.nfse->Servico.Valores.BaseCalculo, Currency());
    EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, stNormal) << "untouched without its group";
  }
  // ISS withheld 0.00 is the normal situation.
  {
    // The tag is present here, so the amount decides and not its presence: 0.00 gives stNormal.
    // With nothing to subtract, the net value stays at the item's 10.
    auto l = Ler("<notaFiscal><detalheServico><issRetido>0.00</issRetido><item><valor>10</valor></item>"
                 "</detalheServico></notaFiscal>",
                 proGiap);
    EXPECT_EQ(l.nfse->Servico.Valores.IssRetido, stNormal);
    EXPECT_EQ(l.nfse->Servico.Valores.ValorLiquidoNfse, C("10"));
  }
  // A date that is no "DD/MM/YYYY" abandons the reading with the conversion error.
  EXPECT_ANY_THROW(Ler("<notaFiscal><dadosPrestador><dataEmissao>2021-13-45</dataEmissao></dadosPrestador>"
                       "</notaFiscal>",
                       proGiap));
}

}  // namespace classic_giap_test
