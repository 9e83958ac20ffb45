// CTAConsult: the RPS written from its tables (the parties, the activity, the deductions, the items and the
// federal taxes, with the alerts its lengths and counts give) and sent inside nfseLote; then on HTTPS against
// the local service: the note issued with its token and header, cancelled by number, key and emission date,
// and the service's error list read as errors.
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/CTAConsult.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeCTAConsult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace ctaconsult_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Root of the schemas, given to the component as its schema path; the constant below is the folder
// of one version, used by the direct checks and by the local service. It must stay first, because
// constants of one source file are initialised from top to bottom and the next one is built from
// it.
const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas";
const std::string kPastaEsquema = kEsquemas + "/CTAConsult/1.00";

// A complete note that satisfies the schema as it stands, so a case that changes one thing shows
// the effect of that change alone.
TNFSe NotaCc() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "15";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  auto& p = n.Prestador;
  p.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  p.IdentificacaoPrestador.InscricaoMunicipal = "123";
  p.RazaoSocial = "Prestadora";
  p.Endereco = {};
  p.Endereco.Endereco = "Rua A";
  p.Endereco.Numero = "10";
  p.Endereco.Complemento = "Sala 1";
  p.Endereco.Bairro = "Centro";
  p.Endereco.CEP = "88000000";
  // The XML shows this municipality as 8105, not as 4205407: the writer puts the service's own
  // code in its place.
  p.Endereco.CodigoMunicipio = "4205407";
  p.Endereco.xMunicipio = "Florianopolis";
  p.Endereco.UF = "SC";
  p.Contato.Email = "p@example.test";
  p.Contato.DDD = "48";
  p.Contato.Telefone = "32221111";
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11144477735";
  t.RazaoSocial = "Ana & <Filhos>";
  // A copy taken at this point, so the address must be complete by now; later changes to the
  // provider's address do not reach the customer.
  t.Endereco = p.Endereco;
  t.NomeFantasia = "Ana";
  auto& s = n.Servico;
  // Written without the dot, as 1401.
  s.ItemListaServico = "14.01";
  s.Discriminacao = "Conserto";
  s.CodigoCnae = "9511800";
  s.Descricao = "Reparo";
  s.UFPrestacao = "SC";
  s.CodigoMunicipio = "4205407";
  s.MunicipioPrestacaoServico = "Florianopolis";
  s.Tributacao = ttTributavel;
  n.TipoRecolhimento = "A";
  s.Valores.Aliquota = 2;
  // Both amounts are 100, so the two totals of the XML are expected to be equal.
  s.Valores.ValorServicos = s.Valores.ValorLiquidoNfse = Currency::FromInt(100);
  // Shows up twice in the totals, as valorTotalDeducao and as valorReducaoBC.
  s.Valores.ValorDeducoes = Currency::FromInt(5);
  s.Valores.ValorIss = Currency::FromInt(2);
  auto& i = s.ItemServico.New();
  i.Tributavel = snSim;
  i.Descricao = "Peca";
  // Quantity, price and total agree: 2 times 50 is 100.
  i.Quantidade = 2;
  i.ValorUnitario = Currency::FromInt(50);
  i.ValorTotal = Currency::FromInt(100);
  return n;
}

// Component and test provider for the writer and reader tests. It sets by hand the taxation table
// that the writer relies on, so these tests run without a registered municipality.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    // The system's own taxation codes; the base table has another order.
    static constexpr TCodigo<TTributacao> kCodigos[] = {{ttTributavel, "4"}};
    // Static storage keeps the rows valid after the constructor returns, whether Linhas copies
    // them or just refers to them. The table has one row, so a case with another taxation needs
    // its row added first. ttTributavel gives the tipoTributacao 4 expected below.
    prov->Tabelas().Tributacao.Linhas = kCodigos;
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_CTAConsult w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // The RPS inside the message the provider sends, against the message's schema.
  bool Valido(const std::string& xml, std::string& msg) {
    // Takes what lies between the first <nfse> and the last </nfse>: "<nfse>X</nfse>" gives X, the
    // 6 being the length of the opening tag. Both tags must be present in the XML passed in.
    std::string corpo = xml.substr(xml.find("<nfse>") + 6);
    corpo = corpo.substr(0, corpo.rfind("</nfse>"));
    // The schema describes the whole message, not the RPS alone, so the body is wrapped in a fixed
    // head. Its date, municipality code and token are sample values and do not come from the note.
    const std::string lote = std::string("<nfseLote xmlns=\"") + kNameSpaceCTAConsult +
                             "\"><codigoMunicipio>8105</codigoMunicipio><dtEmissao>2026-01-05T10:30:00</dtEmissao>"
                             "<notaIntermediada>2</notaIntermediada><autenticacao><token>T</token></autenticacao>" +
                             corpo + "</nfseLote>";
    const bool motor = comp.SSL().Validar(lote, kPastaEsquema + "/RecepcaoNFSe_v1.00.xsd", msg);
    // xmllint has to reach the same verdict as the engine, for refused documents as well as
    // accepted ones. The engine's verdict is the one returned, and msg holds its explanation.
    EXPECT_EQ(proprio_teste::XmllintAceita(lote, kPastaEsquema + "/RecepcaoNFSe_v1.00.xsd"), motor) << lote;
    return motor;
  }
};

TEST(EscritorCTAConsult, RpsCasesOfTheLayout) {
  // Besides fragments and alert, a case states whether the message must pass the schema. Some
  // notes are meant to be refused, and valido stays true unless a row says otherwise.
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
    const char* alerta = nullptr;
    bool valido = true;
  };
  // Several rows pin limits. A document of 13 characters still goes out as cpf with person type 1,
  // raises the length alert and breaks the schema. A customer without a document shrinks to
  // tomadorIdentificado 2, without name or address. A deduction type with no code leaves an empty
  // tipo, which gives an alert and an invalid message, while the untouched note gives tipo 1.
  const Caso casos[] = {
      {"completa", {},
       {"<nfse><prestador><tipoPessoa>2</tipoPessoa><cnpj>11222333000181</cnpj><inscricaoMunicipal>123"
        "</inscricaoMunicipal><razaoSocial>Prestadora</razaoSocial><endereco><logradouro>Rua A, 10</logradouro>"
        "<complemento>Sala 1</complemento><bairro>Centro</bairro><cep>88000000</cep><codigoMunipio>8105"
        "</codigoMunipio><descricaoMunicipio>Florianopolis</descricaoMunicipio><codigoEstado>SC</codigoEstado>"
        "<descricaoEstado>SC</descricaoEstado></endereco><email>p@example.test</email><telefoneDdd>48</telefoneDdd>"
        "<telefoneNumero>32221111</telefoneNumero></prestador><tomador><tomadorIdentificado>1</tomadorIdentificado>"
        "<tipoPessoa>1</tipoPessoa><cpf>11144477735</cpf><razaoSocial>Ana &amp; &lt;Filhos&gt;</razaoSocial>",
        "</endereco><apelido>Ana</apelido></tomador><atividadeExecutada><codigoServico>1401</codigoServico>",
        "<localPrestacao><codigoEstado>SC</codigoEstado><descricaoEstado>SC</descricaoEstado><codigoMunipio>8105"
        "</codigoMunipio><descricaoMunicipio>Florianopolis</descricaoMunicipio></localPrestacao><tipoTributacao>4"
        "</tipoTributacao><tipoRecolhimento>A</tipoRecolhimento><aliquota>2.0000</aliquota></atividadeExecutada>"
        "<deducoes><tipo>1</tipo></deducoes><detalhamentoNota><descricaoNota>Conserto</descricaoNota><itensServico>"
        "<item nItem=\"1\"><tributavel>1</tributavel><descricao>Peca</descricao><quantidade>2</quantidade>"
        "<valorUnitario>50.00</valorUnitario><valorTotal>100.00</valorTotal></item></itensServico><totais>"
        "<valotTotalNota>100.00</valotTotalNota><valorTotalServico>100.00</valorTotalServico><valorTotalDeducao>5.00"
        "</valorTotalDeducao><valorTotalISS>2.00</valorTotalISS><valorReducaoBC>5.00</valorReducaoBC></totais>"
        "</detalhamentoNota></nfse>"},
       {"intermediador", "impostosFederais"}},
      {"intermediario entre tomador e atividade",
       [](TNFSe& n) {
         // The 14 digits make person type 2 with a cnpj tag. The fragments include the
         // neighbouring tags, so they prove the position of the group between customer and
         // activity, not merely its presence.
         n.Intermediario.Identificacao.CpfCnpj = "11444777000161";
         n.Intermediario.RazaoSocial = "Intermediaria";
         n.Intermediario.Endereco = n.Prestador.Endereco;
       },
       {"</tomador><intermediador><tipoPessoa>2</tipoPessoa><cnpj>11444777000161</cnpj>",
        "</intermediador><atividadeExecutada>"}},
      {"tomador sem documento", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       {"<tomador><tomadorIdentificado>2</tomadorIdentificado></tomador>"}},
      {"treze caracteres e cpf", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "1114447773512"; },
       {"<tipoPessoa>1</tipoPessoa><cpf>1114447773512</cpf>"}, {}, "Tamanho maior que o máximo permitido", false},
      {"sem itens e com impostos",
       [](TNFSe& n) {
         // Without items the itensServico element is still written, empty, and the schema accepts
         // it.
         n.Servico.ItemServico.Clear();
         auto& i = n.Servico.Imposto.New();
         i.Codigo = 3;
         i.Descricao = "PIS";
         // The rate is written with four decimals, 0.6500, and the value with two, 0.65.
         i.Aliquota = 0.65;
         i.Valor = Currency::FromDouble(0.65);
       },
       {"<itensServico></itensServico>",
        "<impostosFederais><imposto nItem=\"1\"><codigoImposto>3</codigoImposto><descricaoImposto>PIS"
        "</descricaoImposto><aliquota>0.6500</aliquota><valorImposto>0.65</valorImposto></imposto>"
        "</impostosFederais></detalhamentoNota>"},
       {"<item "}},
      {"quantidade fracionada", [](TNFSe& n) { n.Servico.ItemServico[0].Quantidade = 1.5; },
       {"<quantidade>0</quantidade>"}},
      {"subempreitada sem codigo", [](TNFSe& n) { n.Servico.Valores.TipoDeducao = tdSubEmpreitada; },
       {"<deducoes><tipo></tipo></deducoes>"}, {}, "Nenhum valor informado", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaCc();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    // Without an expected alert the texts are not examined here.
    if (c.alerta) {
      EXPECT_THAT(alertas, HasSubstr(c.alerta));
    }
    std::string msg;
    // Compared with the row's expectation, so a message that passes although the row calls it
    // invalid fails the test too.
    EXPECT_EQ(e.Valido(xml, msg), c.valido) << msg << "\n" << xml;
  }
}

TEST(EscritorCTAConsult, MoreThanNinetyNineItemsAllWrittenWithOneAlert) {
  // The two sides of the limit: 99 items must give no alert, 100 must give it.
  for (int total : {99, 100}) {
    SCOPED_TRACE(total);
    Escrita e;
    TNFSe n = NotaCc();
    // The note already has one item, so the loop starts at 1 and adds total minus one.
    for (int k = 1; k < total; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
    const auto [xml, alertas] = e.Escrever(n);
    // Finding the last number shows that the list is not cut at the limit; the item beyond it is
    // written along with the alert.
    EXPECT_THAT(xml, HasSubstr("<item nItem=\"" + std::to_string(total) + "\">"));
    const bool alerta = alertas.find("Número de ocorrências maior que o máximo permitido - Máximo 99") != std::string::npos;
    // One comparison covers both directions: an alert at 99 fails just like a missing one at 100.
    EXPECT_EQ(alerta, total == 100) << alertas;
  }
}

TEST(LeitorCTAConsult, OnlyADocumentNamingNotaFillsItsLink) {
  Escrita e;
  TNFSe n = NotaCc();
  // The reader works on n itself, which already holds NotaCc, so anything it took from the
  // document would overwrite those values.
  TNFSeR_CTAConsult r(*e.prov, n);
  r.Arquivo = "<nfse><prestador><razaoSocial>Outra</razaoSocial></prestador></nfse>";
  // Reading succeeds, yet nothing is taken: the document names "Outra" and the note keeps
  // "Prestadora".
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(n.Prestador.RazaoSocial, "Prestadora");
  // Empty input is treated differently from input without usable content: it throws instead of
  // returning.
  r.Arquivo = "";
  EXPECT_THROW(r.LerXml(), dfe::EDFeException);
}

// ---- The service ------------------------------------------------------------------------------------------

class CTAConsultHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-ctaconsult");
    // The usuario value is the token the service expects, and it must equal the WSChaveAutoriz set
    // in Preparar. The schema folder is passed on as well.
    const std::string cc = "estilo=soap11\ncertificado=0\nusuario=TOKEN-1\nesquemas=" + kPastaEsquema + "\n";
    std::string ini;
    // Both ports carry the same ctaconsult name, cc. They share one state under it, which is how
    // the cancellation port knows of a note issued through the reception port.
    for (const char* porta : {"RecepcaoNFSePort", "CancelamentoNFSePort"})
      ini += std::string("[/cc/wsnfselote/") + porta + "]\nctaconsult=cc\n" + cc;
    // Has a name of its own, so it does not mix with the notes of cc. Just the reception port
    // exists on this route, so a test using it cannot cancel.
    ini += "[/recusa/wsnfselote/RecepcaoNFSePort]\nctaconsult=recusa\ndesfecho=rejeicao\ncodigo=E12\n"
           "mensagem=Atividade nao permitida\n" + cc;
    servico.Iniciar(*pasta, 9221, {{"municipio.ini", ini}});
  }
  // Registers the two addresses under the Pro keys, where the other providers' tests use the Hom
  // ones. They are found only because the environment is set to production below; changing one
  // means changing the other.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& base) {
    const std::string url = Base() + base + "/wsnfselote/";
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Cidade\r\nUF=SC\r\n"
                                     "Provedor=CTAConsult\r\nVersao=1.00\r\nProRecepcionar=" + url +
                                     "RecepcaoNFSePort\r\nProCancelarNFSe=" + url + "CancelamentoNFSePort\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11222333000181";
      conf.Geral().Emitente.WSChaveAutoriz = "TOKEN-1";
      conf.WebServices().Ambiente = dfeConversao::taProducao;
      // Takes the root, not the version folder.
      conf.Arquivos().SetPathSchemas(kEsquemas);
    });
    c.NotasFiscais().New().NFSe() = NotaCc();
  }
};

TEST_F(CTAConsultHttps, NoteIssuedWithItsTokenAndCancelledByNumberKeyAndDate) {
  // The count of requests below is exact, and the service is shared with the other test of the
  // suite.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100224, "/cc");
  // Sending one note at a time is this provider's own configuration, in place once the
  // municipality is loaded.
  EXPECT_EQ(c.Provider()->ConfigGeral().ModoEnvio, meUnitario);
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "P1");
  EXPECT_EQ(e.Situacao, "1");
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "CH1");
  EXPECT_EQ(e.Link, "https://nfse.example.test/pdf?n=1&c=CH1");
  // The match ends at the opening dtEmissao tag, so the moment of sending is not compared.
  EXPECT_THAT(e.ArquivoEnvio, ::testing::StartsWith(std::string("<nfseLote xmlns=\"") + kNameSpaceCTAConsult +
                                                   "\"><codigoMunicipio></codigoMunicipio><dtEmissao>"));
  // The provider's data follows the authentication directly: the RPS goes in without its <nfse>
  // wrapper, the same cut that Valido makes for the schema check.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<notaIntermediada>2</notaIntermediada><autenticacao><token>TOKEN-1</token>"
                                        "</autenticacao><prestador>"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  // The header travels as escaped text in arg0. Its ambiente of 1 reflects the production setting
  // made in Preparar.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<wsn:executar><arg0>&lt;cabecalhoNfseLote xmlns=&quot;" +
                                          std::string(kNameSpaceCTAConsult) +
                                          "&quot;&gt;&lt;versao&gt;1.00&lt;/versao&gt;&lt;ambiente&gt;1&lt;/ambiente&gt;"));
  // Two levels of escaping: "&" is "&amp;" inside the RPS and "&amp;amp;" once that XML becomes
  // text in the envelope. In the same way "<" ends as "&amp;lt;".
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("&lt;razaoSocial&gt;Ana &amp;amp; &amp;lt;Filhos&amp;gt;&lt;/razaoSocial&gt;"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:wsn=\"" + std::string(kNameSpaceWsCTAConsult) + "\""));

  // Number and key are filled in, but the emission date is left out on purpose for the first
  // attempt.
  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  canc.ChaveNFSe = "CH1";
  c.CancelarNFSe(canc);
  // Without the note's emission date nothing is sent.
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X122");
  // Still the one request of the issue, so the refusal came from the local check.
  EXPECT_EQ(servico.fake->pedidos().size(), 1u);
  // Seconds are set to 7 to show that the full time, not just the date, reaches dtEmissao.
  canc.DataEmissaoNFSe = dfe::EncodeDateTime(2026, 1, 5, 10, 31, 7);
  c.CancelarNFSe(canc);
  // These checks must come before the next CancelarNFSe, which replaces the response.
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.Protocolo, "C1");
  EXPECT_THAT(k.ArquivoEnvio, HasSubstr("<dtEmissao>2026-01-05T10:31:07</dtEmissao>"));
  // The cancellation has a header with a root element of its own, different from the one used for
  // issuing.
  EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("<arg0>&lt;cabecalhoCancelamentoNfseLote"));
  // The same data again, now complete: it passes the local checks, and the refusal is the
  // service's, with its own text.
  c.CancelarNFSe(canc);
  EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Descricao, "Nota ja cancelada");
  // The customer's name with "&" and "<" reached the service as typed.
  EXPECT_THAT(servico.fake->servicoCTAConsult("cc")->Eventos(),
              ElementsAre("nota 1 Ana & <Filhos>", "cancela 1", "recusa Nota ja cancelada"));
}

TEST_F(CTAConsultHttps, EveryErrorOfTheListIsAnErrorThoughANumberCame) {
  // This route accepts the message and then answers with errors, so the response mixes a protocol
  // with refusals.
  TMotorNFSeX c;
  Preparar(c, 9100225, "/recusa");
  c.Emitir("2", meUnitario);
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  // The protocol is kept although the issue failed, so its presence does not mean success; Sucesso
  // decides.
  EXPECT_EQ(e.Protocolo, "P1");
  // The first error comes from the settings of this route; the second, E99, is added by the
  // service itself.
  ASSERT_EQ(e.Erros.Count(), 2) << Erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "E12");
  EXPECT_EQ(e.Erros[0].Descricao, "Atividade nao permitida");
  EXPECT_EQ(e.Erros[1].Codigo, "E99");
  // Nothing from the list is downgraded to an alert.
  EXPECT_EQ(e.Alertas.Count(), 0);
}

}  // namespace ctaconsult_teste
