// ISSLencois's note and service: the "Nota" written from its table (every value element present, the
// retained PIS and COFINS repeating the declared ones, the taker's group told by what the note holds) and
// valid against the layout's schema, read back as an RPS or as the issued note; then on HTTPS against the
// local service: the note issued and cancelled, the service's errors, the checks before sending and no
// password in any file the exchange saved.
#include "nfse/provider/proprio/ISSLencois.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeISSLencois.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace isslencois_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The component's configuration is given this root, while the layout tests and the local service
// are given the provider's version folder below it. Both must lead to the same schema files, or
// the two checks would judge a note by different rules.
const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas";
const std::string kPastaEsquema = kEsquemas + "/ISSLencois/1.00";

// Gives a complete note that passes every check, so a test changes just the field it is about. The
// one argument fills both the RPS number and the note number. The ampersands in the description
// and the taker's name are there to show escaping on writing and unescaping on reading.
TNFSe NotaLc(const std::string& rps = "45") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.Numero = rps;
  n.DataEmissao = dfe::EncodeDateTime(2024, 6, 25, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Servico.Discriminacao = "Conserto & ajuste";
  n.Servico.CodigoMunicipio = "3526803";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromInt(1500);
  v.Aliquota = 5;
  // PIS is left unset while COFINS is 45.5, so the expected text can tell a repeated value from a
  // fixed one: RetencaoCOFINS must read 45.50 and RetencaoPIS 0.00.
  v.ValorCofins = Currency::FromDouble(45.5);
  v.ValorIr = Currency::FromInt(15);
  auto& t = n.Tomador;
  // The document is punctuated on purpose. The writer must reduce 111.444.777-35 to 11144477735,
  // and the round trip gives back the digits alone.
  t.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  t.RazaoSocial = "Ana & Filhos";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Complemento = "Sala 2";
  t.Endereco.Bairro = "Centro";
  t.Endereco.CodigoMunicipio = "3526803";
  t.Endereco.UF = "SP";
  t.Contato.Email = "ana@example.test";
  return n;
}

// The writer and reader bound to an ISSLencois provider of a component of its own.
class LayoutLc : public proprio_teste::LayoutProprio {
 protected:
  void SetUp() override { Preparar("ISSLencois", 9100270, "Lencois", "SP"); }
  // Writing is not free of effects on the note: GerarXml also fills n.InfID.ID, which is why the
  // note is taken by a reference that can be changed. Returns the XML together with the writer's
  // alerts joined in one text, empty when there were none.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_ISSLencois w(*prov, n);
    w.GerarXml();
    return {w.Document().Xml(), proprio_teste::Alertas(w)};
  }
  // Takes the schema's file name within the version folder; on failure msg gets the reason, which
  // the callers print.
  bool Valido(const std::string& xml, const char* esquema, std::string& msg) {
    return c.SSL().Validar(xml, kPastaEsquema + "/" + esquema, msg);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_ISSLencois>(*prov, xml); }
};

// Table of changes to the base note. Each case is written, searched for fragments it must and must
// not hold, compared with the alerts expected and validated against the schema, so a case that
// raises an alert must still be a valid document.
TEST_F(LayoutLc, NoteCasesWrittenInTheSchemasOrder) {
  struct Caso {
    const char* nome;
    // May be empty, meaning the base note as it is. The loop tests it first, since calling an
    // empty std::function throws.
    std::function<void(TNFSe&)> nota;
    // Lists left out at the end of a case are empty. For alertas that is a demand of its own: no
    // alert whatsoever may be raised.
    std::vector<const char*> contem, naoContem, alertas;
  };
  // The first case pins nearly the whole document in two fragments. What lies between them, the
  // rest of the street address, is covered by the round trip and by the schema rather than by the
  // text here.
  const Caso casos[] = {
      {"comum", {},
       {"<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Versao>1.1</Versao><InscricaoMunicipal>123</InscricaoMunicipal>"
        "<PASNF><Numero>45</Numero><Data>2024-06-25</Data></PASNF><Tomador><CPF_CNPJ>11144477735</CPF_CNPJ>"
        "<Nome>Ana &amp; Filhos</Nome><Endereco><Logradouro>Rua A</Logradouro>",
        "<Municipio>3526803</Municipio></Endereco><Email>ana@example.test</Email><Particular>0</Particular></Tomador>"
        "<CidadeExecucao>3526803</CidadeExecucao><Descricao>Conserto &amp; ajuste</Descricao>"
        "<ValorTotal>1500.00</ValorTotal><ValorDeducao>0.00</ValorDeducao><Aliquota>5.000000</Aliquota>"
        "<ValorPIS>0.00</ValorPIS><ValorCOFINS>45.50</ValorCOFINS><RetencaoIRRF>15.00</RetencaoIRRF>"
        "<RetencaoINSS>0.00</RetencaoINSS><RetencaoPIS>0.00</RetencaoPIS><RetencaoCOFINS>45.50</RetencaoCOFINS>"
        "<RetencaoCSLL>0.00</RetencaoCSLL><EnviarEmail>1</EnviarEmail><TributacaoISS>0</TributacaoISS></Nota>"},
       {"RecolhimentoFora"}},
      {"tomador vazio e prestador com CPF",
       [](TNFSe& n) {
         // The taker's group is still written, but empty and without Particular. The provider is
         // given a CPF as well, because the next case shows that this alone would bring Particular
         // with 1; its absence here is therefore due to the empty taker.
         n.Tomador = {};
         n.Prestador.IdentificacaoPrestador.CpfCnpj = "111.444.777-35";
       },
       {"</PASNF><Tomador></Tomador><CidadeExecucao>"}, {"Particular"}},
      {"prestador com CPF", [](TNFSe& n) { n.Prestador.IdentificacaoPrestador.CpfCnpj = "111.444.777-35"; },
       {"<Particular>1</Particular>"}},
      {"tomador do exterior, sem complemento",
       [](TNFSe& n) {
         // With EX as the state, CPF_CNPJ is left out although the note still holds the taker's
         // document, so the group starts directly with Nome.
         n.Tomador.Endereco.UF = "EX";
         // An empty complement keeps its element and raises an alert naming it, which is why this
         // case lists Complemento both as a fragment and as an alert.
         n.Tomador.Endereco.Complemento.clear();
       },
       {"<Tomador><Nome>", "<Complemento></Complemento>"}, {"CPF_CNPJ"}, {"Complemento"}},
      {"recolhido fora pelo prestador",
       [](TNFSe& n) {
         // With the municipality of incidence and the party responsible both set, the closing
         // RecolhimentoFora group appears, which the base case must not have. It carries the
         // note's rate again, and Obrigacao is 0 for the provider.
         n.Servico.MunicipioIncidencia = 3550308;
         n.Servico.ResponsavelRetencao = rtPrestador;
       },
       {"<RecolhimentoFora><Aliquota>5.000000</Aliquota><Obrigacao>0</Obrigacao></RecolhimentoFora></Nota>"}},
      {"recolhido fora pelo tomador",
       [](TNFSe& n) {
         // Same group with the taker responsible. The case before pins its full shape, so just the
         // changed Obrigacao is searched for.
         n.Servico.MunicipioIncidencia = 3550308;
         n.Servico.ResponsavelRetencao = rtTomador;
       },
       {"<Obrigacao>1</Obrigacao>"}},
      // Ten per cent and a registration of six digits fit their types' sizes: no alert.
      {"aliquota de dez", [](TNFSe& n) { n.Servico.Valores.Aliquota = 10; }, {"<Aliquota>10.000000</Aliquota>"}},
      {"inscricao de seis", [](TNFSe& n) { n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123456"; },
       {"<InscricaoMunicipal>123456</InscricaoMunicipal>"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // A fresh note for each case keeps one case's change from reaching the next.
    TNFSe n = NotaLc();
    if (k.nota) k.nota(n);
    const auto [xml, alertas] = Escrever(n);
    proprio_teste::ConfereTrechos(xml, k.contem, k.naoContem);
    for (const char* t : k.alertas) EXPECT_THAT(alertas, HasSubstr(t));
    // Without this, a case that lists no alerts would pass whatever the writer complained about.
    if (k.alertas.empty()) { EXPECT_EQ(alertas, ""); }
    std::string msg;
    EXPECT_TRUE(Valido(xml, "NotaFiscal-Geracao.xsd", msg)) << msg;
  }
  // The identifier is empty until the note is written. Writing then joins number and series: 45
  // and A give 45A.
  EXPECT_EQ(NotaLc().InfID.ID, "");
  TNFSe n = NotaLc();
  n.IdentificacaoRps.Serie = "A";
  Escrever(n);
  EXPECT_EQ(n.InfID.ID, "45A");
}

TEST_F(LayoutLc, WrittenNoteReadsBackAsTheRps) {
  TNFSe n = NotaLc();
  // Both fields are needed for RecolhimentoFora to be written. The reader can then recover the
  // responsible party from its Obrigacao of 0, as checked at the end.
  n.Servico.MunicipioIncidencia = 3550308;
  n.Servico.ResponsavelRetencao = rtPrestador;
  const TNFSe r = Ler(Escrever(n).first);
  EXPECT_EQ(r.Numero, "45");
  // The note was dated 10:30, but the Data element holds a date without time, so midnight comes
  // back.
  EXPECT_EQ(r.DataEmissao, dfe::EncodeDateTime(2024, 6, 25, 0, 0, 0));
  EXPECT_EQ(r.Servico.Valores.ValorServicos, Currency::FromInt(1500));
  EXPECT_EQ(r.Servico.Valores.ValorCofins, Currency::FromDouble(45.5));
  EXPECT_EQ(r.Servico.Valores.ValorIr, Currency::FromInt(15));
  EXPECT_DOUBLE_EQ(r.Servico.Valores.Aliquota, 5);
  EXPECT_EQ(r.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  EXPECT_EQ(r.Tomador.RazaoSocial, "Ana & Filhos");
  EXPECT_EQ(r.Tomador.Endereco.Complemento, "Sala 2");
  EXPECT_EQ(r.Tomador.Endereco.CodigoMunicipio, "3526803");
  EXPECT_EQ(r.Tomador.Contato.Email, "ana@example.test");
  // The text was written from Discriminacao, yet for an RPS the reader puts it in Descricao. The
  // issued note's text goes to Discriminacao instead, as the next test shows.
  EXPECT_EQ(r.Servico.Descricao, "Conserto & ajuste");
  EXPECT_EQ(r.Servico.ResponsavelRetencao, rtPrestador);
}

TEST_F(LayoutLc, IssuedNoteRead) {
  // Template of an issued note, with %S% for the situation and %C% for the cancellation group. The
  // amounts mix a decimal comma (100,50) with decimal points (0.65), and both must be read.
  const std::string base =
      "<Nota><Situacao>%S%</Situacao><Numero>7</Numero><EmissaoData>2024-06-25</EmissaoData>"
      "<CodigoValidacao>V7</CodigoValidacao><Prestador><Inscricao>11222333000181</Inscricao><SuperSimples>0"
      "</SuperSimples><Endereco><CidadeIBGE>3526803</CidadeIBGE><Estado>SP</Estado></Endereco></Prestador>"
      "<PAS><Numero>45</Numero><DataGeracao>2024-06-24</DataGeracao></PAS><Descricao>Um;dois</Descricao>"
      "<Tomador><Nome>Ana</Nome><Endereco><CidadeIBGE>3550308</CidadeIBGE><TipoPessoa>1</TipoPessoa></Endereco>"
      "</Tomador><ValorTotal>100,50</ValorTotal><ValorPIS>0.65</ValorPIS><RetencaoIRRF>0.00</RetencaoIRRF>"
      "<RetencaoCSLL>1.00</RetencaoCSLL>%C%<Informacoes><Informacao>A</Informacao><Informacao>B;C</Informacao>"
      "</Informacoes></Nota>";
  // Fills a copy of the template and reads it. Each marker is three characters long and must be
  // present, because replacing at a position that was not found throws.
  const auto nota = [&](const char* situacao, const char* canc) {
    std::string s = base;
    s.replace(s.find("%S%"), 3, situacao);
    s.replace(s.find("%C%"), 3, canc);
    return Ler(s);
  };
  const TNFSe n = nota("1", "<Cancelamento><MotivoCodigo>2</MotivoCodigo></Cancelamento>");
  // The situation comes from Situacao alone: 1 is a normal note even though this text also holds a
  // Cancelamento group.
  EXPECT_EQ(n.SituacaoNfse, snNormal);
  EXPECT_EQ(n.Numero, "7");
  // Taken from EmissaoData, the 25th, and not from the RPS's DataGeracao, the 24th.
  EXPECT_EQ(n.Competencia, dfe::EncodeDateTime(2024, 6, 25, 0, 0, 0));
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  // The text names no country; the reader supplies it.
  EXPECT_EQ(n.Prestador.Endereco.xPais, "BRASIL");
  EXPECT_EQ(n.OrgaoGerador.Uf, "SP");
  // The text has no municipality of incidence. The value 3526803 occurs only in the provider's
  // address, while the taker's city is 3550308.
  EXPECT_EQ(n.Servico.MunicipioIncidencia, 3526803);
  EXPECT_EQ(n.IdentificacaoRps.Numero, "45");
  // Semicolons in the service's texts become line breaks, here and in the additional information
  // below.
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\ndois");
  // The taker's group has no document to tell a company from a person, so the kind has to come
  // from the rest of the group, where TipoPessoa is 1.
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.Tipo, tpPJforaMunicipio);
  // 100.50 less the declared PIS of 0.65 is 99.85. The RetencaoCSLL of 1.00 does not enter the
  // sum.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(99.85));
  EXPECT_EQ(n.Servico.Valores.RetidoIr, snSim);
  EXPECT_EQ(n.Servico.Valores.RetidoCsll, snNao);
  // A reason code alone does not make a cancellation. The second note below, whose group has a
  // cancellation date, is the one read as a success.
  EXPECT_FALSE(n.NfseCancelamento.Sucesso);
  EXPECT_EQ(n.NfseCancelamento.Pedido.CodigoCancelamento, "2");
  // Two Informacao elements, the second split at its semicolon, give three lines: A, then B, then
  // C.
  EXPECT_EQ(n.InformacoesComplementares, "A\r\nB\r\nC");
  // The file name is built from the note's number, 7.
  EXPECT_EQ(n.NomeArq, "7-nfse.xml");

  // Situacao 0 marks the note and its RPS as cancelled, both at once.
  const TNFSe k = nota("0", "<Cancelamento><DataCancelamento>2024-06-26</DataCancelamento></Cancelamento>");
  EXPECT_EQ(k.SituacaoNfse, snCancelado);
  EXPECT_EQ(k.StatusRps, srCancelado);
  EXPECT_TRUE(k.NfseCancelamento.Sucesso);

  // A note without the groups it should hold reads what it has.
  const TNFSe m = Ler("<Nota><Numero>8</Numero><Tomador><Nome>Bia</Nome></Tomador></Nota>");
  EXPECT_EQ(m.Numero, "8");
  EXPECT_EQ(m.Tomador.RazaoSocial, "Bia");
}

// ---- The service ------------------------------------------------------------------------------------------

class ISSLencoisHttps : public proprio_teste::SuiteProprio {
 public:
  // Runs once for the whole suite. The local service gets two routes with the same settings, the
  // second also scripted to reject. The password holds a less-than sign, so a request that did not
  // escape it would not be well-formed XML.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-isslencois");
    const std::string lc =
        "estilo=soap12\ncertificado=0\nisslencois=1\nusuario=123\nsenha=s3nh<4\nesquemas=" + kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9131,
                    {{"municipio.ini", "[/wsteste/wsNotaFiscal.asmx]\n" + lc + "[/rejeita/wsNotaFiscal.asmx]\n" +
                                           "desfecho=rejeicao\nmensagem=Aliquota invalida\n" + lc}});
  }
  // Writes a register entry that points the municipality at the given route, loads the component
  // from it, then adds the notes, numbered from 45 upwards. With two notes they are RPS 45 and 46.
  // The password is a parameter so that one test can send a wrong one.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, int notas = 1,
                const std::string& senha = "s3nh<4") {
    const std::string url = Base() + rota;
    const std::string arq =
        Registro(proprio_teste::Secao(municipio, "Lencois", "SP", "ISSLencois") + "HomRecepcionar=" + url + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "123";
      conf.Geral().Emitente.WSSenha = senha;
      conf.Arquivos().SetPathSchemas(kEsquemas);
      // The address is registered under HomRecepcionar, so the environment is set to homologation
      // to go with it.
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaLc(std::to_string(45 + i));
  }
  // A request with every field the checks ask for. The table of refusals below takes out one piece
  // at a time, so a field missing here would make those cases report the wrong code.
  static TInfCancelamento Cancelamento(const std::string& numero, const std::string& validacao) {
    TInfCancelamento k;
    k.NumeroNFSe = numero;
    k.NumeroRps = 45;
    k.DataEmissaoNFSe = dfe::EncodeDateTime(2024, 6, 25, 0, 0, 0);
    k.MotCancelamento = "Erro & engano";
    k.CodCancelamento = "2";
    k.CodVerificacao = validacao;
    return k;
  }
};

TEST_F(ISSLencoisHttps, NoteIssuedThenCancelled) {
  TMotorNFSeX c;
  Preparar(c, 9100271, "/wsteste/wsNotaFiscal.asmx");
  EXPECT_EQ(c.Provider()->ConfigGeral().ModoEnvio, meUnitario);
  // The mode is passed explicitly and is the same one the provider's configuration was just seen
  // to hold.
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "VAL1");
  EXPECT_EQ(e.NumeroRps, "45");
  EXPECT_EQ(e.Link, "https://nfse.example.test/nota?n=1&v=VAL1");
  // The start of the saved request shows that it is the bare note, with no XML declaration or SOAP
  // envelope before it.
  EXPECT_EQ(e.ArquivoEnvio.substr(0, 40), "<Nota xmlns=\"NotaFiscal-Geracao.xsd\"><Ve");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  // NotaLc sets no name for the provider, so this one can only come from the reply, which shows
  // that the reply was read into the component's own note.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Prestador.RazaoSocial, "Oficina & Cia");
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Link, e.Link);
  const auto pedidos = servico.fake->pedidos();
  // Must be an ASSERT, since back() on an empty list is undefined.
  ASSERT_GE(pedidos.size(), 1u);
  // SOAP 1.2 has no header of its own for the action; it travels as a parameter of the content
  // type.
  EXPECT_THAT(pedidos.back().cabecalhos.find("content-type")->second,
              HasSubstr("application/soap+xml;action=\"http://www.lencoispaulista.sp.gov.br/GerarNotaFiscal\""));

  c.CancelarNFSe(Cancelamento("1", "VAL1"));
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.ArquivoEnvio,
            "<Nota xmlns=\"NotaFiscal-Cancelamento.xsd\"><Versao>1.1</Versao><InscricaoMunicipal>123"
            "</InscricaoMunicipal><PASNF><Numero>45</Numero><Data>2024-06-25</Data></PASNF><NotaNumero>1</NotaNumero>"
            "<CodigoValidacao>VAL1</CodigoValidacao><DescricaoCancelamento>Erro &amp; engano</DescricaoCancelamento>"
            "<CodigoCancelamento>2</CodigoCancelamento></Nota>");
  EXPECT_EQ(k.NumeroNota, "1");
  EXPECT_EQ(k.RetCancelamento->Situacao, "Nota Cancelada");
  EXPECT_EQ(k.RetCancelamento->MsgCanc, "NFS-e Cancelada com Sucesso");
  // The request carried only 2024-06-25, so this date comes from the reply.
  EXPECT_EQ(k.DataCanc, dfe::EncodeDateTime(2026, 1, 6, 0, 0, 0));
  // The component still holds the note it issued, and the cancellation updates that note as well
  // as the response.
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().SituacaoNfse, snCancelado);
  // The whole history is compared: one issue and one cancellation, with the reason arriving
  // unescaped.
  EXPECT_THAT(servico.fake->servicoISSLencois("/wsteste/wsNotaFiscal.asmx")->Eventos(),
              ElementsAre("nota 1 rps 45", "cancela 1 Erro & engano"));

  // Cancelled again: the service's error, and no Retorno is X201 beside it.
  c.CancelarNFSe(Cancelamento("1", "VAL1"));
  // Refers to the same response object as k, so the checks on the first cancellation have to come
  // before the second call.
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 2) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "E7");
  EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  EXPECT_EQ(k2.Erros[0].Correcao, "Verifique o envio");
  EXPECT_EQ(k2.Erros[1].Codigo, "X201");
}

TEST_F(ISSLencoisHttps, ServiceErrorsAndChecksBeforeSending) {
  {  // a scripted rejection is the service's error, and nothing else is read
    TMotorNFSeX c;
    Preparar(c, 9100272, "/rejeita/wsNotaFiscal.asmx");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  {  // a wrong password is refused by the service
    TMotorNFSeX c;
    // The one place where the configured password differs from the service's.
    Preparar(c, 9100273, "/wsteste/wsNotaFiscal.asmx", 1, "outra");
    c.Emitir("1", meUnitario);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E3");
  }
  // Forgets the requests of the two blocks above. Without it the final check, that nothing was
  // sent, could not hold.
  servico.fake->esquece();
  TMotorNFSeX c;
  // Two notes in a mode that takes one: the limit stops the call before any request.
  Preparar(c, 9100274, "/wsteste/wsNotaFiscal.asmx", 2);
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_GE(e.Erros.Count(), 1);
  EXPECT_EQ(e.Erros[0].Codigo, "X003");
  EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("máximo de 1 RPS) excedido. Quantidade atual: 2"));
  struct Caso {
    std::function<void(TInfCancelamento&)> muda;
    const char* codigo;
  };
  // The first case clears the number and the RPS together but expects a single error, so checking
  // stops at the first missing field. With the RPS alone cleared, the code is X102.
  const Caso casos[] = {
      {[](TInfCancelamento& k) { k.NumeroNFSe.clear(), k.NumeroRps = 0; }, "X108"},
      {[](TInfCancelamento& k) { k.NumeroRps = 0; }, "X102"},
      {[](TInfCancelamento& k) { k.DataEmissaoNFSe = 0; }, "X122"},
      {[](TInfCancelamento& k) { k.MotCancelamento.clear(); }, "X110"},
      {[](TInfCancelamento& k) { k.CodCancelamento.clear(); }, "X109"},
      {[](TInfCancelamento& k) { k.CodVerificacao.clear(); }, "X117"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.codigo);
    TInfCancelamento inf = Cancelamento("1", "VAL1");
    k.muda(inf);
    c.CancelarNFSe(inf);
    const auto& r = c.WebService().CancelaNFSe;
    // One component serves all the cases, so a count of one also shows that each call drops the
    // errors of the one before.
    ASSERT_EQ(r.Erros.Count(), 1) << Erros(r);
    EXPECT_EQ(r.Erros[0].Codigo, k.codigo);
    EXPECT_FALSE(r.Sucesso);
  }
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  // Covers the refused issue and the six refused cancellations together.
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

TEST_F(ISSLencoisHttps, NoSavedFileHoldsThePassword) {
  TMotorNFSeX c;
  Preparar(c, 9100275, "/wsteste/wsNotaFiscal.asmx");
  // Saving has to be switched on before the first call, or there would be no files to search.
  const std::string salvos = SalvarTudo(c, "salvos");
  c.Emitir("3", meUnitario);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  // Uses the number and code the service has just given, so the cancellation succeeds and its
  // files are searched too.
  c.CancelarNFSe(Cancelamento(c.WebService().Emite.NumeroNota, c.WebService().Emite.CodigoVerificacao));
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // Looks for the part of the password before the less-than sign. In XML that sign is escaped,
    // so a search for the full password would miss it.
    EXPECT_THAT(texto, Not(HasSubstr("s3nh"))) << arquivo;
  }
  // An empty folder would pass the loop without checking anything.
  EXPECT_GT(arquivos.size(), 0u);
}

}  // namespace isslencois_teste
