// ISSBarueri's remessa file and service: the fixed-width records held to their table (each record's width
// and each field at its positions), the money and retention rules; then, on HTTPS with the client
// certificate against the local service, the remessa sent in Base64, its state and its returned file read
// (the note stored), the returned file's error codes turned into the catalogue's texts, and the cancellation.
#include "nfse/provider/proprio/ISSBarueri.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/data/Base64.h"
#include "platform/text/Texto.h"
#include "standins/FakeISSBarueri.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace issbarueri_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One small note is carried through the whole life of an ISSBarueri remessa, and each test varies
// it. Escrita fetches the provider from the manager for the tests that only write or read text,
// and Linhas cuts a written remessa into records. ISSBarueriHttps starts one local service for its
// suite, with a route for each outcome; Preparar points a component at a route and Processar makes
// the three calls in the order they depend on each other. The reading tests call LerXML directly,
// for both the XML forms and the fixed-width returned file.
TNFSe NotaBa(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A1";
  n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "12345";
  n.Servico.CodigoTributacaoMunicipio = "1401";
  n.Servico.Discriminacao = "Conserto";
  n.Servico.Valores.ValorServicos = Currency::FromDouble(1.5);
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
  n.Tomador.RazaoSocial = "Cliente";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.UF = "SP";
  n.Tomador.Contato.Email = "a@b.c";
  return n;
}

// Splitting at LF leaves the CR at the end of each piece, which is how the record ending is
// checked before the CR is removed. The records returned therefore have their table width without
// the terminator. A text ending in CR LF gives no extra empty record: "a\r\nb\r\n" gives two.
std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) {
    // A non-fatal check, since a fatal one cannot be used in a function that returns a value. The
    // record is kept even when this fails.
    EXPECT_FALSE(l.empty() || l.back() != '\r') << "a record without CR LF";
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

struct Escrita {
  // Declared before prov because the constructor passes it to GetProvider; members are destroyed
  // in reverse order, so prov lets go of the provider before comp goes.
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    proprias::RegistrarUnidadesProprias();
    // The units are registered just before, so that the manager can find this provider. The cast
    // gives null when the provider is of another type, and a constructor cannot use a fatal
    // assertion, so each test checks prov before using it.
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proISSBarueri, ve100));
  }
  // The note is taken by non-const reference because writing changes it: RecordTable reads
  // IdentificacaoRemessa from it afterwards, a field NotaBa does not set. Any alert from the
  // writer fails the test.
  std::vector<std::string> Remessa(TNFSe& n) {
    std::string txt, alertas;
    prov->GerarXml(n, txt, alertas);
    EXPECT_EQ(alertas, "");
    return Linhas(txt);
  }
};

TEST(RemessaISSBarueri, RecordTable) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaBa();
  // The amounts are chosen so that the total shows what was counted: 0.10 IR, 0.20 CSLL and 1.00
  // PIS make 1.30, written as 130 hundredths. The 0.30 of the two taxes that get records would be
  // 30.
  n.Servico.Valores.ValorIr = Currency::FromDouble(0.1);
  n.Servico.Valores.ValorCsll = Currency::FromDouble(0.2);
  n.Servico.Valores.RetidoPis = n.Servico.Valores.RetidoCofins = snNao;
  n.Servico.Valores.ValorPis = Currency::FromInt(1);  // not retained: no record, but in the total
  const auto r = e.Remessa(n);
  // Header, RPS, one record each for IR and CSLL, and trailer. The assertion is fatal because the
  // loops below index larguras and r by record.
  ASSERT_EQ(r.size(), 5u);
  // The number is written back to the note during writing; the header carries the same 123 padded
  // to 11 digits.
  EXPECT_EQ(n.IdentificacaoRemessa, "123");
  // Each record's width, then each field at its 1-based position.
  const std::size_t larguras[] = {25, 1970, 18, 18, 38};
  // The widths are the sums of the fields: the header is 1+7+6+11 = 25, a tax record 1+2+15 = 18
  // and the trailer 1+7+15+15 = 38.
  for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].size(), larguras[i]) << "record " << i + 1;
  // linha counts from 0 as an index into r, while ini counts from 1 as in the record table. For
  // long text fields largura covers only the beginning, as with the 5 characters of "Rua A", so
  // the padding after them is held by the record width alone.
  struct Campo {
    std::size_t linha, ini, largura;
    std::string esperado;
  } campos[] = {
      {0, 1, 1, "1"},
      {0, 2, 7, "12345  "},
      {0, 9, 6, "PMB002"},
      {0, 15, 11, "00000000123"},
      {1, 1, 6, "2RPS  "},
      {1, 7, 4, "A1  "},
      {1, 11, 5, "     "},
      {1, 16, 10, "0000000123"},
      {1, 26, 8, "20260105"},
      {1, 34, 6, "000000"},
      {1, 40, 1, "E"},
      {1, 41, 202, std::string(202, ' ')},
      {1, 243, 9, "1401     "},
      {1, 252, 1, "1"},
      {1, 253, 1, "2"},
      {1, 254, 5, "Rua A"},
      {1, 448, 2, "SP"},
      {1, 458, 6, "000001"},
      {1, 464, 15, "000000000000150"},
      {1, 479, 5, "     "},
      {1, 484, 15, "000000000000130"},
      {1, 499, 1, "2"},
      {1, 503, 1, "2"},
      {1, 504, 1, "2"},
      {1, 505, 14, "11222333000181"},
      {1, 519, 7, "Cliente"},
      {1, 579, 5, "Rua A"},
      {1, 783, 5, "a@b.c"},
      {1, 971, 8, "Conserto"},
      {2, 1, 18, "301000000000000010"},
      {3, 1, 18, "304000000000000020"},
      {4, 1, 8, "95      "},
      {4, 9, 15, "000000000000150"},
      {4, 24, 15, "000000000000130"},
  };
  // ini - 1 turns the table position into an offset. substr throws when the offset is past the
  // end, so a record that is far too short ends the test here and not with a plain mismatch.
  for (const auto& c : campos)
    EXPECT_EQ(r[c.linha].substr(c.ini - 1, c.largura), c.esperado) << "record " << c.linha + 1 << " at " << c.ini;
}

TEST(RemessaISSBarueri, TakersAndCancellingRecord) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  {  // a CPF taker outside the municipality, items giving the quantity, nothing retained: three records
    TNFSe n = NotaBa("7");
    n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735";
    n.Tomador.IdentificacaoTomador.Tipo = tpPJforaMunicipio;
    // With items present their quantity is used, and the fraction is cut, not rounded: 3.7 is
    // written as 000003. The note without items in RecordTable gets 000001.
    n.Servico.ItemServico.New().Quantidade = 3.7;
    const auto r = e.Remessa(n);
    // Header, RPS and trailer, with no tax record between them; the trailer's count after its 9 is
    // therefore 3.
    ASSERT_EQ(r.size(), 3u);
    // Offsets here count from 0, so 251 is position 252 of the table. It is 1 for the base note
    // and 2 for a taker whose type is outside the municipality.
    EXPECT_EQ(r[1].substr(251, 1), "2");
    EXPECT_EQ(r[1].substr(457, 6), "000003");
    EXPECT_EQ(r[1].substr(498, 1), "2");
    // Position 504 tells the kind of document: 1 for this CPF, 2 for the CNPJ in RecordTable. The
    // 14 positions that follow hold the 11 digits of the CPF aligned right after three blanks.
    EXPECT_EQ(r[1].substr(503, 1), "1");
    EXPECT_EQ(r[1].substr(504, 14), "   11144477735");
    EXPECT_EQ(r[2].substr(0, 8), "93      ");
  }
  {  // cancelling: situation C and the note's data in 41-242; the header's identification from the clock
    TNFSe n = NotaBa("8");
    // The status switches position 40 from E to C, and the 202 positions after it, blank for an
    // ordinary note, then hold the cancellation.
    n.StatusRps = srCancelado;
    n.CodigoCancelamento = "02";
    n.Numero = "55";
    n.DataEmissao = dfe::EncodeDateTime(2026, 1, 4, 0, 0, 0);
    n.MotivoCancelamento = "Dados incorretos";
    const auto r = e.Remessa(n);
    EXPECT_EQ(r[1].substr(39, 1), "C");
    // Code in 2 positions and note number in 7, aligned left; the date starts at offset 54 and the
    // reason at offset 62.
    EXPECT_EQ(r[1].substr(40, 2), "02");
    EXPECT_EQ(r[1].substr(42, 7), "55     ");
    EXPECT_EQ(r[1].substr(54, 8), "20260104");
    EXPECT_EQ(r[1].substr(62, 16), "Dados incorretos");
    // An ordinary remessa of RPS 8 would have exactly this identification, as RPS 123 has
    // 00000000123 in RecordTable.
    EXPECT_NE(r[0].substr(14), "00000000008");
    // The cancellation data fills space the record already has, so the width stays the same as for
    // an ordinary RPS.
    EXPECT_EQ(r[1].size(), 1970u);
  }
  // For a code that is not in the catalogue both halves of the pair hold the same word; one half
  // is checked on each of these lines.
  EXPECT_EQ(ErroRemessaISSBarueri("777").first, "Desconhecido");
  EXPECT_EQ(ErroRemessaISSBarueri("999").second, "Desconhecido");
}

// ---- The service -------------------------------------------------------------------------------------------

class ISSBarueriHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the suite, so the tests share the service and what it has recorded. pasta must
  // be set before Iniciar, which reads it. In the settings each route's own outcome lines stand
  // between its section header and the common block b.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-issbarueri");
    const std::string b = "estilo=soap12\nissbarueri=1\nusuario=12345\n";
    servico.Iniciar(*pasta, 9133,
                    {{"municipio.ini", "[/ba/ok]\n" + b + "[/ba/erros]\ndesfecho=rejeicao\nmensagem=204;211\n" + b +
                                           "[/ba/desconhecido]\ndesfecho=rejeicao\nmensagem= 777\n" + b +
                                           "[/ba/vazia]\n" + b + "[/ba/pagina]\n" + b + "[/ba/tomados]\n" + b}});
  }
  // The NF-e page is the local service's: by default one that knows no note and answers an HTML page.
  void Preparar(TMotorNFSeX& c, const std::string& rota, int municipio, const std::string& pagina = "/ba/vazia") {
    // The section name is the municipality's number, which must be the same one passed to
    // PrepararNoServico. The remessa route and the NF-e page are separate addresses, so a test can
    // pair a working service with a page that knows nothing.
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Barueri\r\nUF=SP\r\nProvedor=ISSBarueri"
                                     "\r\nHomRecepcionar=" + Base() + rota + "\r\nHomLinkURL=" + Base() + pagina + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      // The same registration as NotaBa's provider and as the usuario the local service is set up
      // with.
      conf.Geral().Emitente.InscMun = "12345";
      // The batch is queried by the test itself, step by step.
      conf.Geral().ConsultaLoteAposEnvio = false;
    });
    c.NotasFiscais().New().NFSe() = NotaBa();
  }
  // Sent, its state read, its returned file downloaded.
  void Processar(TMotorNFSeX& c) {
    // Each call needs the answer of the one before: the state is asked with the protocol of the
    // sending, and the file with the protocol the state answer gives, not the first one. A fatal
    // assertion here leaves only this helper, and the test goes on. The result of the last call is
    // not checked, because the error routes expect it to fail.
    c.Emitir("1", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    c.ConsultarSituacao(e.Protocolo);
    const auto& s = c.WebService().ConsultaSituacao;
    ASSERT_TRUE(s.Sucesso) << Erros(s);
    // This holds for the rejected routes too: the state reads as imported, and the errors appear
    // only in the returned file.
    EXPECT_EQ(s.DescSituacao, "Arquivo Importado");
    c.ConsultarLoteRps(s.Protocolo);
  }
};

TEST_F(ISSBarueriHttps, RemessaSentStateReadAndReturnedFileStored) {
  TMotorNFSeX c;
  Preparar(c, "/ba/ok", 9100255);
  Processar(c);
  const auto& e = c.WebService().Emite;
  EXPECT_EQ(e.Protocolo, "P1");
  // RPS 123 gives the file name Rps-0123.txt.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<NomeArquivoRPS>Rps-0123.txt</NomeArquivoRPS><ApenasValidaArq>false"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].comCertificado);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfe:VersaoSchema>1</nfe:VersaoSchema><nfe:MensagemXML><![CDATA[<NFeLoteEnviarArquivo"));
  // The 3 matches a note with nothing retained: header, RPS and trailer. The match is exact, so a
  // second remessa on this route would fail it.
  EXPECT_THAT(servico.fake->servicoISSBarueri("/ba/ok")->Eventos(), ElementsAre("remessa Rps-0123.txt 3"));
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(l.Sucesso) << Erros(l);
  EXPECT_EQ(l.NumeroNota, "000001");
  EXPECT_EQ(l.Protocolo, "AUT1");
  // The RPS number keeps its zeros here, in the 11-digit form the header's identification has.
  EXPECT_EQ(l.NumeroRps, "00000000123");
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "000001");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().CodigoVerificacao, "AUT1");
  // The page answered no NF-e: the returned file itself is the note's text.
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("112345  PMB002"));
  EXPECT_EQ(l.Link, Base() + "/ba/vazia?codigoautenticidade=AUT1&numdoc=11222333000181");
  // Two minutes later than the RPS time in NotaBa, so the date has to come from the returned file
  // and not from the note sent.
  EXPECT_EQ(l.Data, dfe::EncodeDateTime(2026, 1, 5, 10, 32, 0));

  // The cancellation runs on the same component, after the note was stored, and names it by the
  // number the returned file gave.
  TInfCancelamento canc;
  canc.NumeroNFSe = "000001";
  canc.CodCancelamento = "02";
  canc.MotCancelamento = "Dados incorretos";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_THAT(k.ArquivoEnvio, HasSubstr("<NomeArquivoRPS>Rps-Canc-000001.txt</NomeArquivoRPS>"));
  // 18 is the length of the opening tag, so the text starts at the content, and the next line cuts
  // it at the closing tag. Decoding it lets the test look at the record really sent.
  const std::string b64 = k.ArquivoEnvio.substr(k.ArquivoEnvio.find("<ArquivoRPSBase64>") + 18);
  const auto remessa = qv::data::base64::Decode(b64.substr(0, b64.find('<')));
  ASSERT_TRUE(remessa);
  // Record 2, positions 40 to 42: situation C followed by the cancellation code 02.
  EXPECT_EQ(Linhas(*remessa)[1].substr(39, 3), "C02");
  // The cancellation is a remessa of its own and gets the next protocol after P1.
  EXPECT_EQ(k.Protocolo, "P2");
}

TEST_F(ISSBarueriHttps, ReturnedFileCodesBecomeTheCatalogueTexts) {
  {
    TMotorNFSeX c;
    Preparar(c, "/ba/erros", 9100256);
    Processar(c);
    const auto& l = c.WebService().ConsultaLoteRps;
    EXPECT_FALSE(l.Sucesso);
    // The route is set up with 204;211, and each code becomes an error of its own, in the same
    // order.
    ASSERT_EQ(l.Erros.Count(), 2) << Erros(l);
    EXPECT_EQ(l.Erros[0].Codigo, "204");
    EXPECT_EQ(l.Erros[0].Descricao, "Número de RPS não Informado ou inválido. Numeração máxima permitida 0009999999");
    EXPECT_EQ(l.Erros[1].Codigo, "211");
    EXPECT_EQ(l.Erros[1].Descricao, "Hora de Emissão do RPS Inválida");
    // With the file refused there is no note to point to, so no link is built.
    EXPECT_EQ(l.Link, "");
  }
  {
    TMotorNFSeX c;
    Preparar(c, "/ba/desconhecido", 9100257);
    Processar(c);
    const auto& l = c.WebService().ConsultaLoteRps;
    ASSERT_EQ(l.Erros.Count(), 1) << Erros(l);
    // The route's setting has a blank before 777 and the code arrives without it. An unknown code
    // is still reported under its own number, so the error is not lost.
    EXPECT_EQ(l.Erros[0].Codigo, "777");
    EXPECT_EQ(l.Erros[0].Descricao, "Desconhecido");
  }
  {  // no protocol: nothing asked
    TMotorNFSeX c;
    Preparar(c, "/ba/ok", 9100258);
    c.ConsultarSituacao("");
    ASSERT_EQ(c.WebService().ConsultaSituacao.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaSituacao.Erros[0].Codigo, "X101");
  }
}

TEST_F(ISSBarueriHttps, ReturnedFileFetchesTheNFePageAndReadsItsXml) {
  TMotorNFSeX c;
  // Service and page are the same route, so the page knows the note that the remessa just created
  // there.
  Preparar(c, "/ba/pagina", 9100380, "/ba/pagina");
  Processar(c);
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(l.Sucesso) << Erros(l);
  EXPECT_EQ(l.Link, Base() + "/ba/pagina?codigoautenticidade=AUT1&numdoc=11222333000181");
  EXPECT_THAT(servico.fake->servicoISSBarueri("/ba/pagina")->Eventos(),
              ElementsAre("remessa Rps-0123.txt 3", "pagina AUT1 11222333000181"));
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  // The stored text is now the page's XML. When the page knows no note, as in the test with
  // /ba/vazia, it is the returned file.
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<ConsultarNfeServPrestadoResposta"));
  const TNFSe& n = c.NotasFiscais()[0].NFSe();
  EXPECT_EQ(n.Numero, "000001");
  EXPECT_EQ(n.CodigoVerificacao, "AUT1");
  EXPECT_EQ(n.SeriePrestacao, "E");
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 10, 32, 0));
  EXPECT_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0));
  // The period reads as the first day of its month, whatever the day of issue.
  EXPECT_EQ(n.Competencia, dfe::EncodeDateTime(2026, 1, 1, 0, 0, 0));
  // Ten digits with zeros, as in positions 16 to 25 of the remessa's RPS record.
  EXPECT_EQ(n.IdentificacaoRps.Numero, "0000000123");
  EXPECT_EQ(n.IdentificacaoRps.Serie, "A1");
  EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora & Filhos");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.Endereco.xMunicipio, "Barueri");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente");
  EXPECT_EQ(n.Tomador.Contato.Email, "a@b.c");
  EXPECT_EQ(n.Servico.Discriminacao, "Conserto");
  EXPECT_EQ(n.Servico.CodigoMunicipio, "1401");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromDouble(1.5));
  EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Currency::FromDouble(1.5));
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 2.0);
  EXPECT_EQ(n.SituacaoNfse, snNormal);
}

// The NF-e XML as the page and the services query write it, read without any service: the second form of
// the declaration, a cancellation, a CPF taker; a document without its NF-e element or with a date that does
// not read is refused, naming what is wrong.
TEST(LeituraISSBarueri, NFeXmlInBothFormsAndItsFaults) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  const std::string nfe =
      "<CompNfe><Nfe><InfNFe><NumeroNfe>77</NumeroNfe><DataEmissao>2026-02-03</DataEmissao>"
      "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Competencia>2026-02-01T00:00:00</Competencia>"
      "<Rps><DataEmissao>2026-02-02T08:09:10.123</DataEmissao><IdentificacaoRps><Numero>9</Numero></IdentificacaoRps>"
      "</Rps><Servico><Discriminacao>Linha 1;Linha 2</Discriminacao><ValorServicos>100,50</ValorServicos>"
      "<ValorPis>1.50</ValorPis><ValorIr>2</ValorIr></Servico><TomadorServico><IdentificacaoTomador><CpfCnpj>"
      "<Cnpj></Cnpj><Cpf>11144477735</Cpf></CpfCnpj></IdentificacaoTomador></TomadorServico>"
      "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico><CancelamentoNFe><DataCancelamento>"
      "2026-02-04T11:00:00</DataCancelamento><MotivoCancelamento>Erro</MotivoCancelamento></CancelamentoNFe>"
      "</InfNFe></Nfe></CompNfe>";
  // Set before reading, because the reader uses it to turn the separator in Discriminacao into CR
  // LF.
  e.prov->ConfigGeral().QuebradeLinha = ";";
  TNFSe n;
  TtpXML tipo{};
  std::string tratado;
  ASSERT_TRUE(e.prov->LerXML(nfe, n, tipo, tratado));
  EXPECT_EQ(tipo, txmlNFSe);
  EXPECT_EQ(n.Numero, "77");
  // A date without a time reads as midnight; on the next line the fraction .123 of the RPS time is
  // dropped.
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 2, 3, 0, 0, 0));
  EXPECT_EQ(n.DataEmissaoRps, dfe::EncodeDateTime(2026, 2, 2, 8, 9, 10));
  EXPECT_EQ(n.IdentificacaoRps.Numero, "9");
  EXPECT_EQ(n.Servico.Discriminacao, "Linha 1\r\nLinha 2");
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromDouble(100.5));
  // The sum of the federal amounts present, 1.50 PIS and 2 IR. The document mixes a decimal comma
  // in ValorServicos with a decimal point in ValorPis, and both forms are read.
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromDouble(3.5));
  // The Cnpj element is there but empty, so the reader has to go on to the Cpf.
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  // The CancelamentoNFe group is what marks the note cancelled; it also supplies the date and the
  // reason checked below.
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_TRUE(n.NfseCancelamento.Sucesso);
  EXPECT_EQ(n.NfseCancelamento.DataHora, dfe::EncodeDateTime(2026, 2, 4, 11, 0, 0));
  EXPECT_EQ(n.MotivoCancelamento, "Erro");

  struct {
    std::string xml, erro;
  } falhas[] = {
      {"<CompNfe><Outro/></CompNfe>", "CompNfe sem o elemento Nfe/InfNFe"},
      {"<ConsultarNfeServPrestadoResposta><ListaNfeServPrestado/></ConsultarNfeServPrestadoResposta>",
       "ListaNfeServPrestado sem o elemento InfNfeServPrestado"},
      {"<CompNfe><Nfe><InfNFe><NumeroNfe>1</NumeroNfe></InfNFe></Nfe></CompNfe>", "Data inválida em DataEmissao"},
      {"<CompNfe><Nfe><InfNFe><DataEmissao>05/01/2026</DataEmissao></InfNFe></Nfe></CompNfe>",
       "Data inválida em DataEmissao: \"05/01/2026\""},
  };
  for (const auto& f : falhas) {
    // A new note for each case, since a read that throws may leave its note partly filled.
    TNFSe m;
    try {
      e.prov->LerXML(f.xml, m, tipo, tratado);
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the remaining documents.
      ADD_FAILURE() << "read: " << f.xml;
    } catch (const std::exception& ex) {
      EXPECT_THAT(ex.what(), HasSubstr(f.erro)) << f.xml;
    }
  }
}

// The returned file's amounts are hundredths in fixed positions: read as such, blank as zero, and anything
// but digits refused naming the field, never read as zero.
TEST(LeituraISSBarueri, AmountsOfTheReturnedFileInHundredthsOrRefused) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  // Builds an item record whose amounts fall where the reader looks: 1+6+60+9 = 76 positions come
  // first, so valor starts at 77 and, being 15 wide, aliquota at 92. These are the positions the
  // error texts below name.
  const auto item = [](const std::string& valor, const std::string& aliquota) {
    std::string l = "3" + std::string("000001") + std::string(60, ' ') + std::string("1401     ");
    return l + valor + aliquota;
  };
  TtpXML tipo{};
  std::string tratado;
  TNFSe n;
  // An item record and a tax record parted by LF alone. 12345 hundredths read as 123.45, the rate
  // 0500 as 5, and tax 01 goes to ValorIr, the same number the remessa uses for IR in its 301
  // record.
  ASSERT_TRUE(e.prov->LerXML(item("000000000012345", "0500") + "\n" + "401" + "000000000000150", n, tipo, tratado));
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(n.Servico.ItemServico[0].ValorUnitario, Currency::FromDouble(123.45));
  EXPECT_DOUBLE_EQ(n.Servico.ItemServico[0].Aliquota, 5);
  EXPECT_EQ(n.Servico.Valores.ValorIr, Currency::FromDouble(1.5));
  TNFSe branco;
  ASSERT_TRUE(e.prov->LerXML(item(std::string(15, ' '), "    "), branco, tipo, tratado));
  EXPECT_EQ(branco.Servico.ItemServico[0].ValorUnitario, Currency());
  // The bad amount and the bad rate keep their field widths, so the characters are at fault and
  // not the positions. std::string("401") gives the third pair the same type as the others, which
  // a braced list needs.
  for (const auto& [linha, erro] :
       {std::pair{item("0000000001234,5", "0500"), "Valor inválido em ValorUnitario (registro 3, posição 77): \"0000000001234,5\""},
        std::pair{item("000000000012345", "5%00"), "Valor inválido em Aliquota (registro 3, posição 92)"},
        std::pair{std::string("401") + "12,30", "Valor inválido em ValorTributo (registro 4, posição 4): \"12,30\""}}) {
    TNFSe m;
    try {
      e.prov->LerXML(linha, m, tipo, tratado);
      ADD_FAILURE() << "read: " << linha;
    } catch (const std::exception& ex) {
      EXPECT_THAT(ex.what(), HasSubstr(erro)) << linha;
    }
  }
}

TEST_F(ISSBarueriHttps, ServicesTakenListTheTakersNotes) {
  TMotorNFSeX c;
  // The registry entry is written here and not through Preparar, because the loop below adds the
  // notes itself.
  const std::string arq = Registro("[9100381]\r\nNome=Barueri\r\nUF=SP\r\nProvedor=ISSBarueri\r\nHomRecepcionar=" +
                                   Base() + "/ba/tomados\r\nHomLinkURL=" + Base() + "/ba/vazia\r\n");
  nfsex_teste::PrepararNoServico(c, arq, 9100381, [&](TConfiguracoesNFSe& conf) {
    conf.Geral().Emitente.InscMun = "12345";
    conf.Geral().ConsultaLoteAposEnvio = false;
  });
  for (const char* rps : {"123", "124"}) {  // two notes issued to the same taker
    // Without clearing, the second round would start with the first note still in the list and
    // send it again.
    c.NotasFiscais().Clear();
    c.NotasFiscais().New().NFSe() = NotaBa(rps);
    Processar(c);
    ASSERT_TRUE(c.WebService().ConsultaLoteRps.Sucesso) << Erros(c.WebService().ConsultaLoteRps);
  }
  // The taker and the page alone: one date without the other sends no dates.
  c.ConsultarNFSeServicoTomadoPorTomador("11222333000181", "", 1, dfe::EncodeDate(2026, 1, 1));
  const auto& r = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.ArquivoEnvio,
            "<NFeRecebidaPeriodo xmlns=\"http://www.barueri.sp.gov.br/nfe\"><CPFCNPJTomador>11222333000181"
            "</CPFCNPJTomador><Pagina>1</Pagina></NFeRecebidaPeriodo>");
  // The list held only the last note issued; the query replaces it with both notes of the taker.
  ASSERT_EQ(c.NotasFiscais().Count(), 2u);
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "000001");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "000002");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().IdentificacaoRps.Numero, "0000000124");
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Tomador.RazaoSocial, "Cliente");
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(c.NotasFiscais()[i].NomeArq.empty()) << i;

  // A period, page 2, and a taker with no note: nothing returned is an error, and no success beside it.
  c.ConsultarNFSeServicoTomadoPorTomador("99888777000166", "", 2, dfe::EncodeDate(2026, 1, 1),
                                         dfe::EncodeDate(2026, 1, 31));
  const auto& v = c.WebService().ConsultaNFSe;
  EXPECT_FALSE(v.Sucesso);
  ASSERT_EQ(v.Erros.Count(), 1) << Erros(v);
  EXPECT_EQ(v.Erros[0].Codigo, "X203");
  EXPECT_THAT(v.ArquivoEnvio, HasSubstr("<DataInicial>2026-01-01</DataInicial><DataFinal>2026-01-31</DataFinal>"
                                        "<Pagina>2</Pagina>"));
  // The two notes of the first query are gone as well, so an empty answer does not leave old notes
  // in the list.
  EXPECT_EQ(c.NotasFiscais().Count(), 0u);
  const auto eventos = servico.fake->servicoISSBarueri("/ba/tomados")->Eventos();
  // Counted and not matched as a whole list, because the two remessas are recorded on this route
  // too. The event without a date shows that the lone start date did not reach the service.
  EXPECT_EQ(std::count(eventos.begin(), eventos.end(), "tomados 1"), 1);
  EXPECT_EQ(std::count(eventos.begin(), eventos.end(), "tomados 2 2026-01-01"), 1);
}

}  // namespace issbarueri_teste
