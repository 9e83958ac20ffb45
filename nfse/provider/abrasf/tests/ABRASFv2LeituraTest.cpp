// The ABRASF v2 reader: an RPS written by the layout's writer reads back the same, and an authorised NFS-e
// brings its link, its amounts, its rate and its cancellation into the note.
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"

#include "engines/core/DFeException.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"

#include <gtest/gtest.h>

namespace {

using namespace abrasf2_teste;

// Feeds XML text to the ABRASF v2 reader and checks what arrives in the note. The tests cover a
// round trip through the writer, a fixed authorised note, a second read into the same note, and
// texts refused with an exact message. They share this helper, which ties a reader to the provider
// and the caller's note, sets the text before LerXml, and then copies out the document type, since
// the reader ends with the call. If LerXml throws, the caller's type variable keeps its value.
void Ler(Ambiente& a, const std::string& xml, TNFSe& n, TtpXML* tipo = nullptr) {
  TNFSeR_ABRASFv2 r(*a.prov, n);
  r.Arquivo = xml;
  r.LerXml();
  if (tipo) *tipo = r.tpXML;
}

TEST(LeitorAbrasf2, RpsWrittenReadsBackTheSame) {
  Ambiente a;
  TNFSe original = NotaBase();
  // Changes the base note's stNormal, so that the amounts depending on retention can be checked
  // after the read.
  original.Servico.Valores.IssRetido = stRetencao;
  original.Intermediario.RazaoSocial = "Agencia";
  original.ConstrucaoCivil.CodigoObra = "OB1";
  original.ConstrucaoCivil.Art = "ART9";
  const auto escrito = a.Escrever(original);
  TNFSe n;
  // Starts as the opposite of the expected type, so a reader that leaves it unset fails; the
  // authorised note's test does the same the other way round.
  TtpXML tipo = txmlNFSe;
  Ler(a, escrito.xml, n, &tipo);
  EXPECT_EQ(tipo, txmlRPS);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
  EXPECT_EQ(n.IdentificacaoRps.Tipo, trRPS);
  // The original was issued at 10:30, but the XML carries only the day, so the time does not come
  // back.
  EXPECT_EQ(n.DataEmissaoRps, dfe::EncodeDate(2026, 1, 5));
  EXPECT_EQ(n.Competencia, original.Competencia);
  EXPECT_EQ(n.Servico.ItemListaServico, "01.05");
  // The description makes a full turn: ";" in the note, "|" in the XML by Ambiente's setting, and
  // a CR LF pair once read.
  EXPECT_EQ(n.Servico.Discriminacao, "Linha 1\r\nLinha 2");
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3163201");
  // The original holds rtPrestador, so this field is not among those that return with the value
  // they had.
  EXPECT_EQ(n.Servico.ResponsavelRetencao, rtNenhum);
  const auto& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, Currency::FromInt(1000));
  EXPECT_EQ(v.ValorIss, Currency::FromInt(50));
  EXPECT_DOUBLE_EQ(v.Aliquota, 5);
  EXPECT_EQ(v.IssRetido, stRetencao);
  // The original sets neither this amount nor the net value. With ISS of 50 retained from a
  // service of 1000, they must come out as 50 and 1000 - 50 = 950.
  EXPECT_EQ(v.ValorIssRetido, Currency::FromInt(50));
  EXPECT_EQ(v.ValorLiquidoNfse, Currency::FromInt(950));
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente Ltda");
  EXPECT_EQ(n.Tomador.Endereco.CEP, "37000000");
  EXPECT_EQ(n.Tomador.Endereco.UF, "MG");
  EXPECT_EQ(n.Intermediario.RazaoSocial, "Agencia");
  EXPECT_EQ(n.ConstrucaoCivil.Art, "ART9");
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.NaturezaOperacao, noNenhum);
}

// An authorised note the way a municipality returns it: the taker in the NFS-e dialect, the link escaped,
// the rate as a fraction, a net value the municipality computed and a cancellation confirmed.
const char* kCompNfse =
    "<CompNfse xmlns=\"urn:teste:abrasf2\"><Nfse versao=\"2.02\"><InfNfse Id=\"N77\">"
    "<Numero>77</Numero><CodigoVerificacao>AB-12</CodigoVerificacao><DataEmissao>2026-01-05T10:31:00</DataEmissao>"
    "<UrlNfse>https://nfse.teste/ver?n=77&amp;c=AB-12</UrlNfse>"
    "<ValoresNfse><BaseCalculo>1000.00</BaseCalculo><Aliquota>0.05</Aliquota><ValorIss>50.00</ValorIss>"
    "<ValorLiquidoNfse>950.00</ValorLiquidoNfse></ValoresNfse>"
    "<PrestadorServico><IdentificacaoPrestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
    "</IdentificacaoPrestador><RazaoSocial>Serv &amp; Cia</RazaoSocial></PrestadorServico>"
    "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
    "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
    "<DataEmissao>2026-01-05</DataEmissao><Status>1</Status></Rps><Competencia>2026-01-05</Competencia>"
    "<Servico><Valores><ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss></Valores>"
    "<IssRetido>1</IssRetido><ItemListaServico>01.05</ItemListaServico><Discriminacao>x</Discriminacao>"
    "<CodigoMunicipio>3163201</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>"
    "<Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj></Prestador>"
    "<TomadorServico><IdentificacaoTomador><CpfCnpj><Cpf>52998224725</Cpf></CpfCnpj></IdentificacaoTomador>"
    "<RazaoSocial>Fulano</RazaoSocial><EnderecoExterior><CodigoPais>249</CodigoPais>"
    "<EnderecoCompletoExterior>NY</EnderecoCompletoExterior></EnderecoExterior></TomadorServico>"
    "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>"
    "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>77</Numero>"
    "</IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
    "<DataHora>2026-01-06T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
    "<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>78</NfseSubstituidora></SubstituicaoNfse>"
    "</NfseSubstituicao></CompNfse>";

TEST(LeitorAbrasf2, AuthorisedNoteWithLinkRateNetValueAndCancellation) {
  Ambiente a;
  TNFSe n;
  TtpXML tipo = txmlRPS;
  Ler(a, kCompNfse, n, &tipo);
  EXPECT_EQ(tipo, txmlNFSe);
  EXPECT_EQ(n.infNFSe.ID, "N77");
  EXPECT_EQ(n.Numero, "77");
  EXPECT_EQ(n.CodigoVerificacao, "AB-12");
  // The link's "&amp;" must arrive as a plain "&", as in the provider's name further down.
  EXPECT_EQ(n.Link, "https://nfse.teste/ver?n=77&c=AB-12");
  // The XML has 0.05, which is read as a fraction and stored as the percentage 5.
  EXPECT_DOUBLE_EQ(n.ValoresNfse.Aliquota, 5);
  // The declaration's own Valores has no rate, so the service's rate can only come from
  // ValoresNfse.
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 5);
  // The declaration's service value wins over the net value; the municipality's net value stays while it
  // is not above the one computed.
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(1000));
  // Computed and returned values agree here: 1000 less the retained 50 is 950, so the returned one
  // is not above it.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(950));
  EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
  EXPECT_EQ(n.Prestador.RazaoSocial, "Serv & Cia");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "52998224725");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Fulano");
  // The foreign address has no Uf element; the reader supplies "EX" itself, and puts the complete
  // foreign address into the single Endereco field.
  EXPECT_EQ(n.Tomador.Endereco.UF, "EX");
  EXPECT_EQ(n.Tomador.Endereco.Endereco, "NY");
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  // Nothing in InfNfse says the note is cancelled; the state follows from the NfseCancelamento
  // group beside it.
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.NfseCancelamento.DataHora, dfe::EncodeDateTime(2026, 1, 6, 9, 0, 0));
  EXPECT_EQ(n.NfseCancelamento.Pedido.CodigoCancelamento, "2");
  EXPECT_EQ(n.NfseSubstituidora, "78");
}

TEST(LeitorAbrasf2, NoteReadAfterAnotherKeepsNothingOfIt) {
  Ambiente a;
  TNFSe n;
  // Fills the note with a cancellation, a substitute and a link, which the second read into the
  // same object must not leave behind.
  Ler(a, kCompNfse, n);
  std::string semCancelamento = kCompNfse;
  // Cuts from the cancellation's opening tag to the end of the substitution's closing tag, whose
  // length is the 19 added. This relies on the two groups standing next to each other in
  // kCompNfse.
  semCancelamento.erase(semCancelamento.find("<NfseCancelamento>"),
                        semCancelamento.find("</NfseSubstituicao>") + 19 - semCancelamento.find("<NfseCancelamento>"));
  // Each text must match kCompNfse to the character: if find fails, erase gets npos and throws
  // std::out_of_range. Change them together.
  for (const char* de : {"<ValorLiquidoNfse>950.00</ValorLiquidoNfse>", "<UrlNfse>https://nfse.teste/ver?n=77&amp;c=AB-12</UrlNfse>"})
    semCancelamento.erase(semCancelamento.find(de), std::string(de).size());
  Ler(a, semCancelamento, n);
  EXPECT_EQ(n.SituacaoNfse, snNormal);
  EXPECT_EQ(n.NfseCancelamento.DataHora, 0);
  EXPECT_EQ(n.NfseSubstituidora, "");
  // Without the municipality's net value, the one computed: service less the retained ISS.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(950));
  // Only the old link is ruled out; whether the field is empty or holds another value is left
  // open.
  EXPECT_NE(n.Link, "https://nfse.teste/ver?n=77&c=AB-12");
}

TEST(LeitorAbrasf2, EmptyTextsAreRefusedVerbatim) {
  Ambiente a;
  TNFSe n = NotaBase();
  try {
    Ler(a, "", n);
    // Reached only if the reader accepts the text; the handler below takes EDFeException alone, so
    // another exception type also fails the test.
    FAIL() << "empty text read";
  } catch (const dfe::EDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo xml não carregado.");
  }
  // The note was filled before the call, so the number still being "15" shows that the refusal
  // comes before the reader clears anything.
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
  try {
    // Spaces and line breaks alone are a separate case from an empty text, with a message of their
    // own.
    Ler(a, " \r\n ", n);
    FAIL() << "blank text read";
  } catch (const dfe::EDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo xml vazio.");
  }
  EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
}

}  // namespace
