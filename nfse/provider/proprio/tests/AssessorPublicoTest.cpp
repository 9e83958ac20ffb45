// AssessorPublico: the RPS "NOTA" written from its table (held to its schema by the engine's validator and
// by xmllint), the RPS and a returned note read back, and, on HTTPS against the local service, a batch of two
// RPS sent escaped through the one operation with the user and the MD5 of the password, queried by batch and
// by number, cancelled; the service's INCONSISTENCIA texts become errors without code.
#include "nfse/provider/proprio/AssessorPublico.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeAssessorPublico.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace assessor_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// The same path serves three checks: the engine's validator, xmllint, and the esquemas setting
// handed to the local service. QV_PROPRIO_DATA has to be a string macro supplied by the build.
const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/AssessorPublico/assessorpublico-nota.xsd";

// Base note for the whole file; callers change what their case needs. Number and date are
// parameters so that a batch can hold two different RPS. "&" and "<" in the texts exercise the
// escaping, and both municipality fields hold 3550308, which makes the writer give LOCAL as D.
TNFSe NotaAp(const std::string& rps = "15", dfe::TDateTime data = dfe::EncodeDateTime(2024, 3, 5, 10, 30, 0)) {
  TNFSe n;
  n.NumeroLote = "42";
  n.IdentificacaoRps.Numero = rps;
  n.DataEmissao = data;
  n.Situacao = 1;
  n.Servico.CodigoMunicipio = "3550308";
  n.Servico.MunicipioIncidencia = 3550308;
  n.Servico.CodigoCnae = "620150";
  n.Servico.Discriminacao = "Servico & <suporte>";
  n.Servico.Valores.Aliquota = 2;
  n.Servico.Valores.valorOutrasRetencoes = Currency::FromInt(4);
  n.Tomador.RazaoSocial = "Cliente & Filhos";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  auto& i = n.Servico.ItemServico.New();
  i.Descricao = "Suporte";
  i.ValorUnitario = Currency::FromInt(200);
  i.Quantidade = 1;
  return n;
}

// Joins a component with its test provider for writing, checking and reading. prov points to what
// comp selected, so it is used only while this object lives and is not deleted here.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
  }
  // The note goes in by non-const reference because the writer is built on the caller's object.
  // The pair holds the XML first and the alert texts second.
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_AssessorPublico w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // Two independent validators must both accept the XML. xmllint reads from disk, hence the
  // temporary file, and its exit status 0 means accepted. Its output is discarded, so a failure
  // prints the XML instead. A machine without xmllint on the path fails here too, as the shell
  // then returns a nonzero status.
  void Valido(const std::string& xml) {
    std::string msg;
    EXPECT_TRUE(comp.SSL().Validar(xml, kEsquema, msg)) << msg << xml;
    const std::string arq = ssltest::PastaTemp() + "/assessor-" + std::to_string(std::rand()) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    EXPECT_EQ(std::system(("xmllint --noout --schema " + kEsquema + " " + arq + " >/dev/null 2>&1").c_str()), 0) << xml;
  }
  // Reads into a fresh note, so a value found in the result came from the XML or from a default of
  // TNFSe, not from NotaAp.
  TNFSe Ler(const std::string& xml) {
    TNFSe n;
    TNFSeR_AssessorPublico r(*prov, n);
    r.Arquivo = xml;
    EXPECT_TRUE(r.LerXml());
    return n;
  }
};

TEST(EscritorAssessorPublico, CasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<std::string>;
  // A row gives the name, the change to the base note, the fragments that must appear, those that
  // must not, and the expected alert. An empty change leaves NotaAp as it is.
  const Caso casos[] = {
      {"dentro do municipio", {},
       {"<NOTA><LOTE>42</LOTE><SEQUENCIA>15</SEQUENCIA><DATAEMISSAO>05/03/2024</DATAEMISSAO><HORAEMISSAO>10:30:00"
        "</HORAEMISSAO><LOCAL>D</LOCAL><SITUACAO>1</SITUACAO><RETIDO>N</RETIDO><ATIVIDADE>620150</ATIVIDADE>",
        "<IMPOSTO>4.00</IMPOSTO>", "<OBSERVACAO>Servico &amp; &lt;suporte&gt;</OBSERVACAO>", "<DENTROPAIS>S</DENTROPAIS>",
        "<PIS>0.00</PIS><COFINS>", "<SERVICOS><SERVICO><DESCRICAO>Suporte</DESCRICAO><VALORUNIT>200.00</VALORUNIT>"
        "<QUANTIDADE>1.0000</QUANTIDADE><DESCONTO>0.00</DESCONTO></SERVICO></SERVICOS>"},
       {"<UFFORA>", "<MUNICIPIOFORA>", "<RETPIS>", "<DATAVENCIMENTO>"}},
      {"fora do municipio",
       [](TNFSe& n) {
         // The place of incidence now differs from CodigoMunicipio (3304557 against 3550308). That
         // turns LOCAL from D to F and brings in UFFORA and MUNICIPIOFORA, which the first row
         // requires to be absent.
         n.Servico.MunicipioIncidencia = 3304557;
         n.Servico.UFPrestacao = "RJ";
       },
       {"<LOCAL>F</LOCAL><UFFORA>RJ</UFFORA><MUNICIPIOFORA>3304557</MUNICIPIOFORA>"}},
      {"pis retido e vencimento",
       [](TNFSe& n) {
         // A PIS above zero adds RETPIS with S; at 0.00 the tag is left out, as the first row
         // checks. DATAVENCIMENTO likewise appears once Vencimento is set.
         n.Servico.Valores.ValorPis = Currency::FromDouble(12.5);
         n.Vencimento = dfe::EncodeDate(2024, 4, 5);
       },
       {"<PIS>12.50</PIS><RETPIS>S</RETPIS>", "<DATAVENCIMENTO>05/04/2024</DATAVENCIMENTO>"}},
      {"onze itens",
       [](TNFSe& n) {
         // NotaAp already holds one item, so ten more make 11, one above the maximum of 10. The
         // alert does not stop the writing: the XML of this row goes through Valido as well.
         for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "SERVICO() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaAp();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    // Alerts are compared just for rows that name one.
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    e.Valido(xml);
  }
}

TEST(LeitorAssessorPublico, RpsAndReturnedNote) {
  Escrita e;
  TNFSe n = NotaAp();
  const TNFSe r = e.Ler(e.Escrever(n).first);
  EXPECT_EQ(r.IdentificacaoRps.Numero, "15");
  // The trip is not symmetrical: the writer takes ATIVIDADE from CodigoCnae, and the reader puts
  // it in ItemListaServico.
  EXPECT_EQ(r.Servico.ItemListaServico, "620150");
  EXPECT_EQ(r.Servico.Valores.valorOutrasRetencoes, Currency::FromInt(4));
  EXPECT_EQ(r.Servico.Discriminacao, "Servico & <suporte>");
  EXPECT_EQ(dfe::FormatDateTime("dd/mm/yyyy hh:nn:ss", r.DataEmissao), "05/03/2024 10:30:00");
  // A returned note uses tags the writer's cases do not show, so it is given by hand. SITCOD 2
  // becomes the cancelled state.
  const TNFSe c = e.Ler("<NOTA><COD>10</COD><SITCOD>2</SITCOD><JUSTCANCEL>Erro</JUSTCANCEL><ICMS>1.00</ICMS>"
                        "<IPI>2.00</IPI><LINK>https://x/n?a=1&amp;amp;b=2</LINK><MESCOMP>3</MESCOMP><ANOCOMP>2024</ANOCOMP>"
                        "</NOTA>");
  EXPECT_EQ(c.Numero, "10");
  EXPECT_EQ(c.SituacaoNfse, snCancelado);
  // The sum of ICMS 1.00 and IPI 2.00. This is OutrasRetencoes, a different field from the
  // valorOutrasRetencoes checked above.
  EXPECT_EQ(c.Servico.Valores.OutrasRetencoes, Currency::FromInt(3));
  // The link arrives escaped twice: parsing the XML turns "&amp;amp;" into "&amp;", and a second
  // decoding leaves "&".
  EXPECT_EQ(c.Link, "https://x/n?a=1&b=2");
  // Month 3 and year 2024 come without a day, so the date falls on the first of the month.
  EXPECT_EQ(dfe::FormatDateTime("dd/mm/yyyy", c.Competencia), "01/03/2024");
}

class AssessorHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-assessor");
    // The block is appended to both sections, so the two routes differ only in the outcome and its
    // message. User and password must equal those set in Preparar.
    const std::string s = "estilo=soap11\ncertificado=0\nassessor=1\nusuario=ana\nsenha=s&nha\nesquemas=" + kEsquema + "\n";
    servico.Iniciar(*pasta, 9275,
                    {{"municipio.ini", "[/assessor/ok]\n" + s + "[/assessor/rejeita]\ndesfecho=rejeicao\nmensagem=Atividade invalida\n" + s}});
  }
  // One address is registered, under HomRecepcionar, and sending, queries and cancellation all go
  // through it. The route picks the accepting or the refusing section of the service.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota) {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Ribeirao\r\nUF=SP\r\nProvedor=AssessorPublico\r\n"
                                     "HomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "4455";
      conf.Geral().Emitente.WSUser = "ana";
      conf.Geral().Emitente.WSSenha = "s&nha";
    });
    c.NotasFiscais().New().NFSe() = NotaAp("15");
    // Dated in February while the first note is from March, which lets the test tell whose month
    // heads the batch.
    c.NotasFiscais().New().NFSe() = NotaAp("16", dfe::EncodeDateTime(2024, 2, 28, 9, 0, 0));
  }
};

TEST_F(AssessorHttps, BatchQueriesAndCancellation) {
  TMotorNFSeX c;
  Preparar(c, 9100216, "/assessor/ok");
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "PROT1");
  const auto pedidos = servico.fake->pedidos();
  // Emitir in this mode sends the batch and then queries it by itself, so at least two requests
  // are recorded after one call.
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfse:Nfse.Execute><nfse:Operacao>1</nfse:Operacao><nfse:Usuario>ana"
                                          "</nfse:Usuario><nfse:Senha>"));
  // The month is 03, that of the first note, not the 02 of the second.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<nfse:Webxml>&lt;NFSE&gt;&lt;IDENTIFICACAO&gt;&lt;MESCOMP&gt;03"));
  // In the envelope the plain password would read "s&amp;nha", so that escaped form is the one to
  // search for.
  EXPECT_THAT(pedidos[0].corpo, Not(HasSubstr("s&amp;nha")));
  const auto msgs = servico.fake->servicoAssessorPublico("/assessor/ok")->Mensagens();
  EXPECT_THAT(msgs[0], HasSubstr("<MESCOMP>03</MESCOMP><ANOCOMP>2024</ANOCOMP><INSCRICAO>4455</INSCRICAO>"));
  EXPECT_THAT(msgs[0], HasSubstr("<NOMERAZAO>Cliente &amp; Filhos</NOMERAZAO>"));
  // The component's batch query by the batch number: both notes stored on their RPS, none added.
  const auto& lote = c.WebService().ConsultaLoteRps;
  EXPECT_TRUE(lote.Sucesso) << Erros(lote);
  ASSERT_EQ(c.NotasFiscais().Count(), 2u);
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<COD>10</COD>"));
  // The service numbered the notes 10 and 11, and they landed on RPS 15 and 16 in that order.
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "11");

  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  q.NumeroLote = "42";
  // 16 is the number of the second RPS; its note has number 11. The answer is matched to the note
  // already loaded, so the count stays at two.
  q.NumeroIniNFSe = "16";
  c.ConsultarNFSeGenerico(q);
  EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_EQ(c.NotasFiscais().Count(), 2u);

  TInfCancelamento canc;
  canc.NumeroRps = 15;
  canc.NumeroLote = "42";
  canc.MotCancelamento = "Erro & <digitacao>";
  c.CancelarNFSe(canc);
  EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  // Repeating the cancellation makes the service refuse it. Its answer is plain text, so the error
  // has a description and an empty code.
  c.CancelarNFSe(canc);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "");
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Descricao, "Nota nao encontrada");
}

TEST_F(AssessorHttps, RefusalsAndMissingInput) {
  TMotorNFSeX c;
  Preparar(c, 9100217, "/assessor/rejeita");
  c.Emitir("7", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 2) << Erros(e);
  EXPECT_EQ(e.Erros[0].Descricao, "Atividade invalida");
  EXPECT_EQ(e.Protocolo, "");
  // Clears the requests left by the sending, so the loop below sees what the cancellation sent and
  // nothing older.
  servico.fake->esquece();
  TInfCancelamento canc;
  canc.NumeroLote = "42";
  canc.MotCancelamento = "x";
  // NumeroRps is left unset here, unlike in the accepted cancellation above, and the call ends
  // with X102.
  c.CancelarNFSe(canc);
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X102");
  // Also passes when no request was recorded at all.
  for (const auto& p : servico.fake->pedidos()) EXPECT_THAT(p.corpo, Not(HasSubstr("<nfse:Operacao>2</nfse:Operacao>")));
}

}  // namespace assessor_teste
