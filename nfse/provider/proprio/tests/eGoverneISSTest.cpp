// eGoverneISS: the note written from its table in the contract's order (valid against the contract's schemas,
// its customer rules: phone split, CPF or CNPJ, abroad or not) and read back; then on HTTPS against the local
// service: a batch of two notes answered with its lot code, the lot queried by that code once, one note
// issued alone, cancelled, and the service's refusals as errors without success.
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/eGoverneISS.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeeGoverneISS.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace egoverneiss_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Read by both validators in Valido and by the local service, which receives the folder in its
// settings.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/eGoverneISS";
// Starts with a blank so that it can be put straight after an element's name. eis covers the
// message, eis1 the note's fields and eis2 the customer's; the written note uses all three
// prefixes without declaring them, as its envelope does that.
const std::string kDeclaracoes =
    " xmlns:eis=\"http://schemas.datacontract.org/2004/07/Eissnfe.Negocio.WebServices.Mensagem\""
    " xmlns:eis1=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject.Prestador\""
    " xmlns:eis2=\"http://schemas.datacontract.org/2004/07/Eissnfe.Dominio.DataTransferObject.Contribuinte\"";

// Base note whose values the expected fragments repeat in written form: 250.5 as 250.50, the rate
// 2.5 as 2.5000. The RPS number is a parameter so that a batch can hold notes that differ.
TNFSe NotaEg(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  // Not production, so the note is written with Homologacao true; the contract's element states
  // the opposite of this field.
  n.Producao = snNao;
  n.OptanteSimplesNacional = snNao;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Servico.CodigoTributacaoMunicipio = "1401";
  // Holds characters that XML must escape. The writing test expects them as entities, and the
  // batch test expects the service to read them back as typed.
  n.OutrasInformacoes = "Pedido 7 & <urgente>";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromDouble(250.5);
  v.Aliquota = 2.5;
  v.ValorPis = Currency::FromDouble(1.63);
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11444777000161";
  t.RazaoSocial = "Cliente & Cia";
  t.Contato.Email = "cliente@example.test";
  // Eleven digits with a leading zero, split into 065 and 98765432. The mobile in the case table
  // also has eleven but splits after two, into 65 and 998765432, so the count of digits alone does
  // not decide the area code's length.
  t.Contato.Telefone = "(065) 9876-5432";
  t.Endereco.Endereco = "Rua A";
  t.Endereco.Numero = "10";
  t.Endereco.Bairro = "Centro";
  // Written twice in two forms: with its hyphen as the place of service, and as bare digits,
  // 78000000, in the customer's address.
  t.Endereco.CEP = "78000-000";
  t.Endereco.xMunicipio = "Cuiaba";
  t.Endereco.UF = "MT";
  // The comparison is exact: "Brasil" in mixed case already makes the customer foreign, which sets
  // both TomadorEstrangeiro and SemIncidenciaISS to true.
  t.Endereco.xPais = "BRASIL";
  return n;
}

// Component and selected provider for writing, validating and reading without a service. It may
// share its name with another test's helper because each sits in its own namespace. prov stays
// usable only as long as comp lives.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
  }
  // The note is taken by non-const reference because writing changes it: its InfID is filled in,
  // as the case loop checks. Line ends after the root are cut, so the result ends at the closing
  // tag.
  std::string Escrever(TNFSe& n) {
    TNFSeW_eGoverneISS w(*prov, n);
    // Comes from the configuration and not from the note, so it has to be set before GerarXml for
    // ChaveAutenticacao to be written.
    w.ChaveAcesso = "CHAVE-1";
    w.GerarXml();
    std::string xml = w.Document().Xml();
    while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
    return xml;
  }
  // The note with the namespaces its envelope declares, against the contract's schema.
  bool Valido(std::string xml, std::string& msg) {
    // 15 is the length of "<eis:NotaFiscal", so the declarations go between the name and its
    // closing bracket. The tag must be present in the text, since the position found is not
    // tested.
    xml.insert(xml.find("<eis:NotaFiscal") + 15, kDeclaracoes);
    const bool motor = comp.SSL().Validar(xml, kPastaEsquema + "/NotaFiscal.xsd", msg);
    // The engine's validator is compared with xmllint on every call, valid or not, so a test
    // cannot pass on a verdict that only one of them gives. The engine's verdict is the one
    // returned.
    EXPECT_EQ(proprio_teste::XmllintAceita(xml, kPastaEsquema + "/NotaFiscal.xsd"), motor) << xml;
    return motor;
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_eGoverneISS>(*prov, xml); }
};

TEST(EscritoreGoverneISS, NoteCasesInTheContractsOrder) {
  struct Caso {
    const char* nome;
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
    // Cases are expected to satisfy the schema unless they say otherwise; only the blank country
    // does, and it has to give an empty naoContem to reach this member.
    bool valido = true;
  };
  // The table pins several choices. CPF or CNPJ goes by length: eleven digits give CPF, twelve
  // already give CNPJ. Nine phone digits are kept whole, with no DDD. Without a customer document
  // the whole Tomador group is left out, yet TomadorEstrangeiro is still written. An absent CSLL
  // writes no element, while a zero deduction is written as 0.00.
  const Caso casos[] = {
      {"completa", {},
       {"<eis:NotaFiscal><eis1:Aliquota>2.5000</eis1:Aliquota><eis1:Atividade>1401</eis1:Atividade>"
        "<eis1:CEPPrestacaoServico>78000-000</eis1:CEPPrestacaoServico><eis1:ChaveAutenticacao>CHAVE-1"
        "</eis1:ChaveAutenticacao><eis1:CidadePrestacaoServico>Cuiaba</eis1:CidadePrestacaoServico>"
        "<eis1:DataRecibo>2026-01-05</eis1:DataRecibo><eis1:EnderecoPrestacaoServico>Rua A",
        "<eis1:Homologacao>true</eis1:Homologacao><eis1:InformacoesAdicionais>Pedido 7 &amp; &lt;urgente&gt;",
        "<eis1:NotificarTomadorPorEmail>true</eis1:NotificarTomadorPorEmail>",
        "<eis1:NumeroRecibo>15</eis1:NumeroRecibo><eis1:SemIncidenciaISS>false</eis1:SemIncidenciaISS>"
        "<eis1:SimplesNacional>false</eis1:SimplesNacional><eis1:SubstituicaoTributaria>false"
        "</eis1:SubstituicaoTributaria><eis1:Tomador><eis2:CNPJ>11444777000161</eis2:CNPJ><eis2:DDD>065</eis2:DDD>",
        "<eis2:Endereco><eis2:Bairro>Centro</eis2:Bairro><eis2:CEP>78000000</eis2:CEP>",
        "<eis2:Nome>Cliente &amp; Cia</eis2:Nome><eis2:Telefone>98765432</eis2:Telefone></eis1:Tomador>"
        "<eis1:TomadorEstrangeiro>false</eis1:TomadorEstrangeiro><eis1:Valor>250.50</eis1:Valor>"
        "<eis1:ValorDeducao>0.00</eis1:ValorDeducao><eis1:ValorPisPasep>1.63</eis1:ValorPisPasep></eis:NotaFiscal>"},
       {"ValorCSLL", "CodObra"}},
      {"telefone de dez digitos", [](TNFSe& n) { n.Tomador.Contato.Telefone = "6598765432"; },
       {"<eis2:DDD>65</eis2:DDD>", "<eis2:Telefone>98765432</eis2:Telefone>"}},
      // A number without area code keeps all its digits; a mobile's area code is its first two digits.
      {"telefone de nove digitos", [](TNFSe& n) { n.Tomador.Contato.Telefone = "998765432"; },
       {"<eis2:Telefone>998765432</eis2:Telefone>"}, {"DDD"}},
      {"celular", [](TNFSe& n) { n.Tomador.Contato.Telefone = "(65) 99876-5432"; },
       {"<eis2:DDD>65</eis2:DDD>", "<eis2:Telefone>998765432</eis2:Telefone>"}},
      {"cpf de onze", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "11144477735"; },
       {"<eis2:CPF>11144477735</eis2:CPF>"}},
      {"doze e cnpj", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "111444777351"; },
       {"<eis2:CNPJ>111444777351</eis2:CNPJ>"}},
      {"Brasil minusculo e estrangeiro", [](TNFSe& n) { n.Tomador.Endereco.xPais = "Brasil"; },
       {"<eis1:SemIncidenciaISS>true</eis1:SemIncidenciaISS>", "<eis1:TomadorEstrangeiro>true</eis1:TomadorEstrangeiro>"}},
      {"pais em branco", [](TNFSe& n) { n.Tomador.Endereco.xPais = "  "; },
       {"<eis1:SemIncidenciaISS>false</eis1:SemIncidenciaISS>", "<eis1:TomadorEstrangeiro>false"}, {},
       false},
      {"sem tomador", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); },
       {"</eis1:SubstituicaoTributaria><eis1:TomadorEstrangeiro>false</eis1:TomadorEstrangeiro><eis1:Valor>"},
       {"eis1:Tomador>"}},
      {"producao e sem email", [](TNFSe& n) {
         n.Producao = snSim;
         // Without an address there is nobody to notify, so NotificarTomadorPorEmail must turn
         // false.
         n.Tomador.Contato.Email.clear();
       },
       {"<eis1:Homologacao>false</eis1:Homologacao>", "<eis1:NotificarTomadorPorEmail>false"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    // Built anew for each case, because both the case and the writer change it.
    TNFSe n = NotaEg();
    if (c.nota) c.nota(n);
    const std::string xml = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    std::string msg;
    // A blank country is the customer's required one missing: the contract refuses it.
    EXPECT_EQ(e.Valido(xml, msg), c.valido) << msg << "\n" << xml;
    // RPS number 15 followed by series A; the identifier must be the same in all cases, since none
    // of them touches those two fields.
    EXPECT_EQ(n.InfID.ID, "15A");
  }
  // The schema holds the order: a member out of place is refused.
  Escrita e;
  TNFSe n = NotaEg();
  std::string xml = e.Escrever(n);
  // Takes the element out here and puts it back before Valor in the next step, so the content
  // stays the same and only the order differs. The search for "<eis1:Valor>" includes the closing
  // bracket, which keeps it from matching ValorDeducao or ValorPisPasep.
  qv::text::TrocaTodos(xml, "<eis1:Homologacao>true</eis1:Homologacao>", "");
  qv::text::TrocaTodos(xml, "<eis1:Valor>", "<eis1:Homologacao>true</eis1:Homologacao><eis1:Valor>");
  std::string msg;
  EXPECT_FALSE(e.Valido(xml, msg));
}

TEST(LeitoreGoverneISS, PlainNoteReadFieldByFieldAndThePrefixedOneOnlyItsLink) {
  Escrita e;
  const TNFSe n = e.Ler(
      "<NotaFiscal><Aliquota>2.5000</Aliquota><Atividade>1401</Atividade><CEPPrestacaoServico>78000-000"
      "</CEPPrestacaoServico><CidadePrestacaoServico>Cuiaba</CidadePrestacaoServico><EnderecoPrestacaoServico>Rua A"
      "</EnderecoPrestacaoServico><EstadoPrestacaoServico>MT</EstadoPrestacaoServico><Homologacao>true</Homologacao>"
      "<InformacoesAdicionais>Um;dois</InformacoesAdicionais><Tomador><CPF>11144477735</CPF><DDD>65</DDD>"
      "<Endereco><Cidade>Cuiaba</Cidade><Estado>MT</Estado><Pais>Argentina</Pais></Endereco><Nome>Ana</Nome>"
      "<Telefone>98765432</Telefone></Tomador><TomadorEstrangeiro>false</TomadorEstrangeiro><Valor>250.50</Valor>"
      "<ValorCOFINS>3.00</ValorCOFINS><ValorPisPasep>1.63</ValorPisPasep></NotaFiscal>");
  // Homologacao true read back as not production, the reverse of what the writer does.
  EXPECT_EQ(n.Producao, snNao);
  EXPECT_EQ(n.Servico.Valores.Aliquota, 2.5);
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromDouble(250.5));
  // 3.00 of COFINS plus 1.63 of PIS, added by the reader; the note carries no such total.
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromDouble(4.63));
  // The place of service is read into the provider's address, although the writer fills those
  // elements from the customer's.
  EXPECT_EQ(n.Prestador.Endereco.xMunicipio, "Cuiaba");
  EXPECT_EQ(n.Prestador.Endereco.CEP, "78000-000");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
  // Area code and number come in separate elements and are joined without a separator.
  EXPECT_EQ(n.Tomador.Contato.Telefone, "6598765432");
  EXPECT_EQ(n.Tomador.RazaoSocial, "Ana");
  // Not abroad: the country read is replaced by BRASIL.
  EXPECT_EQ(n.Tomador.Endereco.xPais, "BRASIL");

  const TNFSe prefixada = e.Ler("<eis:NotaFiscal" + kDeclaracoes +
                                "><eis1:Homologacao>true</eis1:Homologacao><eis1:Valor>9.00</eis1:Valor></eis:NotaFiscal>");
  // The element says homologation, which would give snNao if it were read, as in the plain note
  // above. snSim therefore shows that the prefixed field was passed over, and the zero value below
  // shows the same for Valor's 9.00.
  EXPECT_EQ(prefixada.Producao, snSim);
  EXPECT_EQ(prefixada.Servico.Valores.ValorServicos, Currency());
}

// ---- The service ------------------------------------------------------------------------------------------

class eGoverneISSHttps : public proprio_teste::SuiteProprio {
 public:
  // One service for the whole suite: notes issued by one test remain there for the next, so
  // numbers can be fixed only where no earlier test affects them.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-egoverneiss");
    // The access key takes the place of a user here; it must equal the key Preparar configures, or
    // the service refuses the notes.
    const std::string eg = "estilo=soap11\ncertificado=0\negoverneiss=1\nusuario=CHAVE-1\nesquemas=" + kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9220,
                    {{"municipio.ini", "[" + Caminho("ok") + "]\n" + eg + "[" + Caminho("recusa") +
                                           "]\ndesfecho=rejeicao\nmensagem=Atividade 1401 nao permitida\n" + eg}});
  }
  // The one source of the path: the service's sections, the address registered for the
  // municipality and the lookup of the service's state all build it here, and they must agree
  // letter by letter.
  static std::string Caminho(const std::string& rota) {
    return "/eg/" + rota + "/EissnfeWebServices/NotaFiscalEletronica.svc";
  }
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, int notas = 1) {
    const std::string url = Base() + Caminho(rota);
    // Both environments point to the same address, so the environment shows only in the content
    // sent.
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Cidade\r\nUF=MT\r\n"
                                     "Provedor=eGoverneISS\r\nProRecepcionar=" + url + "\r\nHomRecepcionar=" + url + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11222333000181";
      conf.Geral().Emitente.WSChaveAcesso = "CHAVE-1";
      // Sent once per batch as EmailContato, ahead of the notes.
      conf.Geral().Emitente.DadosEmitente.Email = "emitente@example.test";
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
    // RPS numbers run up from 15, so two notes are 15 and 16, as the service's event list later
    // shows.
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaEg(std::to_string(15 + i));
  }
};

TEST_F(eGoverneISSHttps, BatchAnsweredWithItsLotCodeQueriedOnceThenCancelled) {
  TMotorNFSeX c;
  Preparar(c, 9100220, "ok", 2);
  EXPECT_EQ(c.Provider()->ConfigGeral().ModoEnvio, meLoteAssincrono);
  c.Emitir("1", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  ASSERT_EQ(e.Alertas.Count(), 1);
  EXPECT_EQ(e.Alertas[0].Descricao, "Lote 123 recebido");
  // The reply is a sentence, "Lote 123 recebido"; it is kept as an alert, and the number in it
  // becomes the lot code.
  EXPECT_EQ(e.NumeroLote, "123");
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<eis:Notas><eis1:ChaveAutenticacao>CHAVE-1</eis1:ChaveAutenticacao>"
                                        "<eis1:EmailContato>emitente@example.test</eis1:EmailContato><eis1:Notas>"
                                        "<eis1:NotaFiscalLoteDTO><eis1:Aliquota>"));
  const auto pedidos = servico.fake->pedidos();
  // At least two, because one Emitir in this mode makes both the delivery and the query of the
  // lot.
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[0].acao, HasSubstr("http://tempuri.org/INotaFiscalEletronicaServico/EmitirEmLote"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<tem:EmitirEmLote><tem:request><eis:Notas>"));

  // The component queried the lot after sending, by the code the reply named: both notes generated.
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(l.Sucesso) << Erros(l);
  EXPECT_THAT(l.ArquivoEnvio, HasSubstr("<eis:CodigoLote>123</eis:CodigoLote>"));
  // One summary per note of the batch. The response's own number, code and link follow the last of
  // them, note 2.
  ASSERT_EQ(l.Resumos.Count(), 2);
  EXPECT_EQ(l.Resumos[1].NumeroNota, "2");
  EXPECT_EQ(l.NumeroNota, "2");
  EXPECT_EQ(l.CodigoVerificacao, "AUT2");
  EXPECT_EQ(l.Link, "https://nfse.example.test/nota?n=2&c=AUT2");
  // The code is consumed: a second query without a lot number has nothing to ask for.
  c.ConsultarLoteRps("", "");
  ASSERT_EQ(c.WebService().ConsultaLoteRps.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaLoteRps.Erros[0].Codigo, "X111");

  auto servicoEg = servico.fake->servicoeGoverneISS(Caminho("ok"));
  // Stops the test before the pointer is used if no service answers at that path.
  ASSERT_NE(servicoEg, nullptr);
  // The values holding "&" and "<" reached the service as the user typed them.
  EXPECT_THAT(servicoEg->Informacoes(), ElementsAre("Pedido 7 & <urgente>", "Pedido 7 & <urgente>"));

  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  // The whole request is compared, so neither a reason nor any other field may be added to it.
  // Homologacao comes from the configured environment.
  EXPECT_EQ(k.ArquivoEnvio, "<eis:ChaveAutenticacao>CHAVE-1</eis:ChaveAutenticacao><eis:Homologacao>true"
                            "</eis:Homologacao><eis:NumeroNota>2</eis:NumeroNota>");
  ASSERT_EQ(k.Alertas.Count(), 1);
  EXPECT_EQ(k.Alertas[0].Descricao, "Nota cancelada");
  // The same note again: the service's refusal must replace the earlier success and arrive as a
  // single error.
  c.CancelarNFSe(canc);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  // Full history in order: two notes from one batch, the lot with its count of 2, one cancellation
  // and one refusal. The lot query leaves no trace in it.
  EXPECT_THAT(servicoEg->Eventos(),
              ElementsAre("nota 1 rps 15", "nota 2 rps 16", "lote 123 2", "cancela 2", "recusa Nota ja cancelada"));
  // No note number at all, so the request ends with X108 as its only error.
  TInfCancelamento semNumero;
  c.CancelarNFSe(semNumero);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X108");
}

TEST_F(eGoverneISSHttps, OneNoteIssuedAloneAndTheServicesRefusals) {
  {  // one note alone: the bare eis:NotaFiscal under Emitir, the generated note read
    TMotorNFSeX c;
    Preparar(c, 9100221, "ok");
    c.Emitir("2", meUnitario);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    EXPECT_THAT(e.ArquivoEnvio, ::testing::StartsWith("<eis:NotaFiscal><eis1:Aliquota>"));
    // Only checked for being filled, since the service is shared and the number depends on what
    // was issued before. The verification code is then compared with whatever number came.
    EXPECT_FALSE(e.NumeroNota.empty());
    EXPECT_EQ(e.CodigoVerificacao, "AUT" + e.NumeroNota);
    ASSERT_EQ(e.Resumos.Count(), 1);
    // The link must come out decoded, ready to open, and not with the entity it had inside the
    // XML.
    EXPECT_THAT(e.Resumos[0].Link, Not(HasSubstr("&amp;")));
  }
  {  // a scripted refusal: its text the error, no success, no lot code kept
    TMotorNFSeX c;
    Preparar(c, 9100222, "recusa");
    c.Emitir("3", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Atividade 1401 nao permitida");
    // The refusal is free text with no code in front, so the code stays empty and is not made up.
    EXPECT_EQ(e.Erros[0].Codigo, "");
    c.ConsultarLoteRps("", "");
    ASSERT_EQ(c.WebService().ConsultaLoteRps.Erros.Count(), 1);
    // Querying with no lot number gives X111 because the refused batch left no code behind to fall
    // back on.
    EXPECT_EQ(c.WebService().ConsultaLoteRps.Erros[0].Codigo, "X111");
  }
  {  // a wrong access key: the service refuses the batch, and an unknown lot is its error too
    TMotorNFSeX c;
    Preparar(c, 9100223, "ok");
    // Changed after Preparar, so only the key differs from a batch the service accepts.
    c.Configuracoes().Geral().Emitente.WSChaveAcesso = "OUTRA";
    c.Emitir("4", meLoteAssincrono);
    EXPECT_FALSE(c.WebService().Emite.Sucesso);
    // Put back so that the next refusal can come only from the unknown lot. Since 999 is passed
    // explicitly, the query passes the missing-number check and reaches the service.
    c.Configuracoes().Geral().Emitente.WSChaveAcesso = "CHAVE-1";
    c.ConsultarLoteRps("", "999");
    const auto& l = c.WebService().ConsultaLoteRps;
    EXPECT_FALSE(l.Sucesso);
    ASSERT_EQ(l.Erros.Count(), 1) << Erros(l);
    EXPECT_EQ(l.Erros[0].Descricao, "Lote 999 nao encontrado");
  }
}

}  // namespace egoverneiss_teste
