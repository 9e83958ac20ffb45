// SmarAPD's older layout and service: the RPS "nfd" written from its table (the batch held to its schema by
// the engine's validator and by xmllint), the RPS and the returned data-set note read back, and, on HTTPS
// against the local service, a batch of two RPS signed on its root (verified by xmlsec1) and escaped after
// the user's CPF and password hash, queried by its receipt, the note's link asked and the note cancelled;
// the service's coded refusal and its "Erro:" text become errors.
#include "nfse/provider/proprio/NFSeProviderSmarAPD.h"
#include "nfse/provider/proprio/NFSeSmarAPD.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeSmarAPD.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace smarapd_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// Names one schema file, that of the batch. Escrita checks against it, and the fake receives the
// same path as its esquemas setting.
const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/SmarAPD/WSEntradaNfd.xsd";

// The base RPS of these tests. Documents and postcode are punctuated because the layout must write
// digits only. The competence of January 2026 becomes fatorgerador 012026, and the item has no
// total, which the reader has to work out.
TNFSe NotaSmar(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Competencia = dfe::EncodeDate(2026, 1, 1);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4455";
  n.Tomador.RazaoSocial = "Cliente & Filhos";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  n.Tomador.Endereco.CEP = "29.100-000";
  n.Servico.Valores.IssRetido = stNormal;
  n.Servico.Valores.ValorPis = Currency::FromDouble(1.5);
  auto& i = n.Servico.ItemServico.New();
  i.Quantidade = 1;
  i.Descricao = "Conserto";
  i.CodServ = "1401";
  i.ValorUnitario = Currency::FromInt(250);
  i.Aliquota = 2;
  return n;
}

// A writing and reading bench for the plain tests, which have no fixture class: each builds its
// own component and provider, so settings do not pass from one case to another.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  // Points at the provider that Selecionar returns by reference. It owns nothing and depends on
  // comp, which is declared first.
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    // Sets the sign that stands for a line break in texts; the reading test relies on it when
    // "um;dois" comes back on two lines.
    prov->ConfigGeral().QuebradeLinha = ";";
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_SmarAPD w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // The RPS as the batch holds it, checked by the engine's validator and by xmllint.
  void Valido(const std::string& nfd) {
    // The schema describes the batch, not a single RPS, so the nfd is wrapped in tbnfd before it
    // is checked.
    const std::string lote = "<tbnfd>" + nfd + "</tbnfd>";
    std::string msg;
    EXPECT_TRUE(comp.SSL().Validar(lote, kEsquema, msg)) << msg << lote;
    const std::string arq = ssltest::PastaTemp() + "/smarapd-" + std::to_string(std::rand()) + ".xml";
    ssltest::GravarArquivo(arq, lote);
    // Zero is xmllint's answer for a valid file. A machine without xmllint also gives a nonzero
    // status and fails here; its output is discarded, so the batch is printed instead.
    EXPECT_EQ(std::system(("xmllint --noout --schema " + kEsquema + " " + arq + " >/dev/null 2>&1").c_str()), 0) << lote;
  }
  TNFSe Ler(const std::string& xml) {
    TNFSe n;
    TNFSeR_SmarAPD r(*prov, n);
    r.Arquivo = xml;
    // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void. After
    // a failed read the note is still returned and the caller's checks go on.
    EXPECT_TRUE(r.LerXml());
    return n;
  }
};

// Each case changes the base RPS in one point, compares fragments of the XML and then validates it
// inside a batch, so a change to the writer is held to both the text and the schema.
TEST(EscritorSmarAPD, CasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<std::string>;
  // Trailing fields left out of a case are empty. The cases show some choices of the writer: a
  // note number, 77, removes the whole group of RPS tags; municipality 9999999 gives person type O
  // although the taker has a CNPJ; no400 writes i in impostoretido, in place of true or false.
  const Caso casos[] = {
      {"rps sem nota", {},
       {"<numeronfd>0</numeronfd><codseriedocumento>A</codseriedocumento>", "<dataemissao>05/01/2026</dataemissao>",
        "<tppessoa>J</tppessoa>", "<ceptomador>29100000</ceptomador>", "<cpfcnpjtomador>11444777000161</cpfcnpjtomador>",
        "<razaotomador>Cliente &amp; Filhos</razaotomador>",
        "<servico><quantidade>1,00</quantidade><descricao>Conserto</descricao><codatividade>1401</codatividade>"
        "<valorunitario>250,0000</valorunitario><aliquota>2,00</aliquota><impostoretido>false</impostoretido></servico>",
        "<pis>1,50</pis>", "<tributadonomunicipio>true</tributadonomunicipio>",
        "<numerort>15</numerort><codigoseriert>A</codigoseriert><dataemissaort>05/01/2026</dataemissaort>"
        "<fatorgerador>012026</fatorgerador>"},
       {"<faxtomador>", "<tbfatura>", "<inscricaomunicipaltomador>"}},
      {"com numero de nota", [](TNFSe& n) { n.Numero = "77"; }, {"<numeronfd>77</numeronfd>"},
       {"<numerort>", "<codigoseriert>", "<dataemissaort>", "<fatorgerador>"}},
      {"estrangeiro", [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio = "9999999"; }, {"<tppessoa>O</tppessoa>"}},
      {"cpf", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35"; }, {"<tppessoa>F</tppessoa>"}},
      {"natureza 400", [](TNFSe& n) { n.NaturezaOperacao = no400; }, {"<impostoretido>i</impostoretido>"}},
      {"retido", [](TNFSe& n) { n.Servico.Valores.IssRetido = stRetencao; }, {"<impostoretido>true</impostoretido>"}},
      {"parcela", [](TNFSe& n) {
         auto& p = n.CondicaoPagamento.Parcelas.New();
         p.Parcela = "1";
         p.DataVencimento = dfe::EncodeDate(2026, 2, 5);
         p.Valor = Currency::FromInt(250);
       },
       {"<tbfatura><fatura><numfatura>1</numfatura><vencimentofatura>05/02/2026</vencimentofatura>"
        "<valorfatura>250,00</valorfatura></fatura></tbfatura><tbservico>"}},
      {"onze itens",
       [](TNFSe& n) {
         // Ten copies added to the one item already there make eleven, one above the limit of ten.
         // The excess is reported as an alert, not as an exception, so the case runs on to
         // validation like the others.
         for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "servico() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaSmar();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    // The alerts are compared just in the cases that name one; the others say nothing about them.
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    // The writer sets this on the caller's note: RPS number 15 followed by series A. It stays 15A
    // even in the case that has note number 77.
    EXPECT_EQ(n.InfID.ID, "15A");
    // The batch holds the RPS bare, without its namespace.
    std::string nfd = xml;
    // Replaces everything up to the first ">" with a bare <nfd>. This relies on the text starting
    // with the nfd tag itself: an XML declaration in front would be cut instead and leave two
    // opening tags.
    nfd = "<nfd>" + nfd.substr(nfd.find('>') + 1);
    e.Valido(nfd);
  }
}

// Reads the two forms the layout has: the RPS as the writer makes it, and the note the service
// returns, which has other tag names, packs the provider's address into text lines and gives no
// totals.
TEST(LeitorSmarAPD, TheRpsAndTheReturnedNote) {
  Escrita e;
  {  // the RPS back, a foreign taker keeping its code
    TNFSe n = NotaSmar();
    n.Tomador.Endereco.CodigoMunicipio = "9999999";
    n.OutrasInformacoes = "um;dois";
    const TNFSe l = e.Ler(e.Escrever(n).first);
    EXPECT_EQ(l.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(l.IdentificacaoRps.Serie, "A");
    // The foreign code must come back from the written RPS and not be replaced by a national one.
    EXPECT_EQ(l.Tomador.Endereco.CodigoMunicipio, "9999999");
    EXPECT_EQ(l.Tomador.RazaoSocial, "Cliente & Filhos");
    EXPECT_EQ(l.OutrasInformacoes, "um\r\ndois");
    EXPECT_EQ(dfe::FormatDateTime("mm/yyyy", l.Competencia), "01/2026");
    ASSERT_EQ(l.Servico.ItemServico.Count(), 1);
    // The written item carries quantity 1 and unit value 250 but no total, so the reader
    // multiplies them.
    EXPECT_EQ(l.Servico.ItemServico[0].ValorTotal, Currency::FromInt(250));
    EXPECT_EQ(l.Servico.Valores.ValorPis, Currency::FromDouble(1.5));
  }
  // Builds the returned note with just the status left open, so that the two readings below differ
  // in nothing else.
  const auto nota = [](const std::string& situacao) {
    return "<tbnfd><nfdok><NewDataSet><NOTA_FISCAL><NumeroNota>31</NumeroNota><ChaveValidacao>K1</ChaveValidacao>"
           "<NumeroRps>15</NumeroRps><DataEmissao>05/01/2026</DataEmissao><SituacaoNf>" + situacao + "</SituacaoNf>"
           "<TimbreContribuinteLinha2>Rua A, 10 - Centro</TimbreContribuinteLinha2>"
           "<TimbreContribuinteLinha3>CEP 29100000 - Vitoria - ES</TimbreContribuinteLinha3>"
           "<TimbreContribuinteLinha4>Inscricao Municipal: 4455 CPF/CNPJ: 11222333000181</TimbreContribuinteLinha4>"
           "<ITENS><Quantidade>1,00</Quantidade><Servico>Primeiro</Servico><ValorTotal>100,00</ValorTotal>"
           "<Aliquota>2,00</Aliquota></ITENS><ITENS><Quantidade>1,00</Quantidade><Servico>Segundo</Servico>"
           "<ValorTotal>50,00</ValorTotal><Aliquota>2,00</Aliquota></ITENS></NOTA_FISCAL></NewDataSet></nfdok></tbnfd>";
  };
  {
    const TNFSe l = e.Ler(nota("Cancelada"));
    EXPECT_EQ(l.Numero, "31");
    EXPECT_EQ(l.CodigoVerificacao, "K1");
    EXPECT_EQ(l.SituacaoNfse, snCancelado);
    // Added up from the items, 100 and 50. The ISS is worked out in the same way: 2 percent of
    // each gives 2 plus 1, which is 3.
    EXPECT_EQ(l.Servico.Valores.ValorServicos, Currency::FromInt(150));
    EXPECT_EQ(l.Servico.Valores.ValorIss, Currency::FromInt(3));
    // The item descriptions are joined with ";" in their order to form the text of the service.
    EXPECT_EQ(l.Servico.Discriminacao, "Primeiro;Segundo");
    // "Rua A, 10 - Centro" is split at the comma and the dash into street, number and district.
    // The next line yields city and state, and the last one the registration and the CNPJ, each
    // found behind its label.
    EXPECT_EQ(l.Prestador.Endereco.Endereco, "Rua A");
    EXPECT_EQ(l.Prestador.Endereco.Numero, "10");
    EXPECT_EQ(l.Prestador.Endereco.Bairro, "Centro");
    EXPECT_EQ(l.Prestador.Endereco.xMunicipio, "Vitoria");
    EXPECT_EQ(l.Prestador.Endereco.UF, "ES");
    EXPECT_EQ(l.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "4455");
    EXPECT_EQ(l.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  }
  // The status is compared with its exact case: "Cancelada" is a cancelled note, "cancelada"
  // counts as a normal one.
  EXPECT_EQ(e.Ler(nota("cancelada")).SituacaoNfse, snNormal);
}

// ---- The service ------------------------------------------------------------------------------------------

class SmarAPDHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-smarapd");
    // The "&" in the password makes a plain-text copy recognisable in a request, where it would
    // show up as s&amp;nha1.
    const std::string s = "estilo=soap11\ncertificado=0\nsmarapd=1\nusuario=12345678909\nsenha=s&nha1\nesquemas=" + kEsquema + "\n";
    servico.Iniciar(*pasta, 9272,
                    {{"municipio.ini", "[/smarapd/ok]\n" + s + "[/smarapd/rejeita]\ndesfecho=rejeicao\nmensagem=RPS invalido\n" + s}});
  }
  // Besides pointing the municipality at a route, this adds RPS 15 and 16 to the component, so
  // every test starts with a batch of two. A different senha gives a login that the fake refuses.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, const std::string& senha = "s&nha1") {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Vitoria\r\nUF=ES\r\nProvedor=SmarAPD\r\n"
                                     "HomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "4455";
      conf.Geral().Emitente.WSUser = "12345678909";
      conf.Geral().Emitente.WSSenha = senha;
    });
    c.NotasFiscais().New().NFSe() = NotaSmar("15");
    c.NotasFiscais().New().NFSe() = NotaSmar("16");
  }
  // Lets xmlsec1, a tool independent of the engine, judge the signature; zero means it verifies.
  // With --insecure the certificate itself is not verified, so a test certificate will do. The
  // counter gives each file its own name in the suite's folder.
  static bool AssinaturaConfere(const std::string& xml) {
    const std::string arq = *pasta + "/assinado-" + std::to_string(++arquivos) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    return std::system(("xmlsec1 --verify --insecure " + arq + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// The calls depend on their order: the batch yields receipt 7001, the receipt yields notes 1 and
// 2, then the link of note 1 is asked and that note is cancelled, twice.
TEST_F(SmarAPDHttps, BatchReceiptLinkAndCancellation) {
  TMotorNFSeX c;
  Preparar(c, 9100205, "/smarapd/ok");
  // The name already holds an entity. On its way the message text "A &amp; B" is doubled to "A
  // &amp;amp; B" and then escaped to "A &amp;amp;amp; B", the form expected in the request.
  c.NotasFiscais()[0].NFSe().Tomador.RazaoSocial = "A &amp; B";
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "7001");
  const auto pedidos = servico.fake->pedidos();
  // One call to Emitir makes at least two requests, the batch and then the query by its receipt,
  // which the engine runs on its own.
  ASSERT_GE(pedidos.size(), 2u);
  // The credentials, then the batch escaped; an "&amp;" of the message doubled before escaping.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<sil:nfdEntrada xmlns:sil=\"http://www.smarapd.com.br/nfse/\"><cpfUsuario>"
                                          "12345678909</cpfUsuario><hashSenha>"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfd>&lt;tbnfd&gt;&lt;nfd&gt;&lt;numeronfd&gt;0"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("A &amp;amp;amp; B"));
  // The password is sent as a hash, so its text must not appear, not even in escaped form.
  EXPECT_THAT(pedidos[0].corpo, Not(HasSubstr("s&amp;nha1")));
  const auto msgs = servico.fake->servicoSmarAPD("/smarapd/ok")->Mensagens();
  // The signature is checked on the message as the fake holds it and not on the escaped request
  // body, since the signature covers the XML itself.
  EXPECT_TRUE(AssinaturaConfere(msgs[0])) << msgs[0];

  // The batch query by the receipt: each returned note stored on its RPS.
  const auto& lote = c.WebService().ConsultaLoteRps;
  EXPECT_TRUE(lote.Sucesso) << Erros(lote);
  EXPECT_THAT(pedidos[1].corpo, HasSubstr("<inscricaoMunicipal>4455</inscricaoMunicipal><recibo>&lt;recibo&gt;"
                                          "&lt;codrecibo&gt;7001&lt;/codrecibo&gt;&lt;/recibo&gt;</recibo>"));
  // Two notes came back and the response keeps the number of the last. Each note's own XML is
  // found on its RPS, in the order of the batch.
  EXPECT_EQ(lote.NumeroNota, "2");
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<NumeroNota>1</NumeroNota>"));
  EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<NumeroNota>2</NumeroNota>"));

  TInfConsultaLinkNFSe link;
  link.NumeroNFSe = "1";
  link.SerieNFSe = "A";
  c.ConsultarLinkNFSe(link);
  const auto& l = c.WebService().ConsultaLinkNFSe;
  EXPECT_TRUE(l.Sucesso) << Erros(l);
  EXPECT_EQ(l.Link, "https://nfse.example/autentica?n=1&chave=ABCDEF123456");
  // The response's protocol holds the note's key, the same value the link carries in its chave
  // parameter.
  EXPECT_EQ(l.Protocolo, "ABCDEF123456");
  // The municipality code given to Preparar travels in this request, so the two must agree.
  EXPECT_THAT(servico.fake->pedidos().back().corpo,
              HasSubstr("<sil:urlNfd xmlns:sil=\"http://www.smarapd.com.br/nfse/\"><codigoMunicipio>9100205</codigoMunicipio>"
                        "<numeroNfd>1</numeroNfd><serieNfd>A</serieNfd><inscricaoMunicipal>4455</inscricaoMunicipal>"
                        "</sil:urlNfd>"));

  TInfCancelamento canc;
  // Number and reason are enough to cancel here, whereas the link query also demands a series.
  canc.NumeroNFSe = "1";
  canc.MotCancelamento = "Erro & <engano>";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << Erros(k);
  const auto todas = servico.fake->servicoSmarAPD("/smarapd/ok")->Mensagens();
  // The reason is escaped once inside the message, so its "<engano>" remains text and does not
  // become a tag. The cancellation is signed as well, and its signature is checked next.
  EXPECT_THAT(todas.back(), HasSubstr("<numeronf>1</numeronf><motivocancelamento>Erro &amp; &lt;engano&gt;"));
  EXPECT_TRUE(AssinaturaConfere(todas.back())) << todas.back();
  c.CancelarNFSe(canc);  // twice: the service's "Erro:" text is the error
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "");
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Descricao, "Erro: NFS-e nao encontrada");
}

// Three kinds of failure: a refusal with a code, a plain text from the service, and input the
// engine stops by itself. In the first two the service's words must reach Erros unchanged.
TEST_F(SmarAPDHttps, RefusalsAndMissingInput) {
  {  // the coded refusal
    TMotorNFSeX c;
    Preparar(c, 9100206, "/smarapd/rejeita");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E10");
    EXPECT_EQ(e.Erros[0].Descricao, "RPS invalido");
  }
  {  // a wrong password: the service's text
    TMotorNFSeX c;
    Preparar(c, 9100207, "/smarapd/ok", "outra");
    c.Emitir("8", meLoteAssincrono);
    EXPECT_FALSE(c.WebService().Emite.Sucesso);
    ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().Emite.Erros[0].Descricao, "Erro: Usuario ou senha invalidos");
  }
  {  // no reason, no series: nothing leaves
    // The earlier blocks sent requests to the same fake; without this the last check could not
    // tell them from a request made here.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, 9100208, "/smarapd/ok");
    TInfCancelamento canc;
    canc.NumeroNFSe = "1";
    c.CancelarNFSe(canc);
    ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
    // The reason is missing, X110. The link query that follows lacks its series and gives X112,
    // although its number is filled.
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = "1";
    c.ConsultarLinkNFSe(link);
    EXPECT_EQ(c.WebService().ConsultaLinkNFSe.Erros[0].Codigo, "X112");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

}  // namespace smarapd_teste
