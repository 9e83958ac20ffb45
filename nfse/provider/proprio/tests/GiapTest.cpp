// Giap's and Intertec's note document and service: the document written from its table (valid, in its
// batch, against the layout's schema) and read back; then both providers on HTTPS against the local
// service: the batch posted as plain XML with the header login, the note queried by its verification code
// and cancelled; the service's refusals, a plain-text answer and the checks made before sending.
#include "nfse/provider/proprio/Giap.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeGiap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace giap_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The writer and reader are tried through Escrita, which calls the Giap provider directly and
// needs no service. GiapHttps starts one local service that plays three municipalities, "giap",
// "intertec" and "recusa", told apart by the first part of the path. Preparar points an engine at
// one of them with a login and two notes. Numbers and cancellations live in the service, so a
// second engine can query what the first one issued, and a repeated cancellation is refused.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/Giap";

// The values show the conversions: "0123" is written as 123, "01.07" as 107, and the ; of the
// description becomes a line break. The CNAE of zeros does not appear in the XML; the code written
// comes from the service item. Neither the tax base nor the ISS is set, which matters when the
// note is read back.
TNFSe NotaGp(const std::string& rps = "0123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissaoRps = n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4567";
  auto& v = n.Servico.Valores;
  v.ValorServicos = Currency::FromInt(100);
  v.Aliquota = 2;
  v.IssRetido = stNormal;
  n.Servico.ItemListaServico = "01.07";
  n.Servico.CodigoCnae = "0000";
  n.Servico.Discriminacao = "Parte um;parte dois & tres";
  n.Servico.Endereco.Endereco = "Rua B";
  n.Servico.Endereco.xMunicipio = "Giapolis";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Ana";
  return n;
}

// comp comes before prov so that it outlives the provider made on it.
struct Escrita {
  nfsex_base::ComponenteBase comp;
  std::shared_ptr<TNFSeXProvider> prov;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    proprias::RegistrarUnidadesProprias();
    prov = std::dynamic_pointer_cast<TNFSeXProvider>(TNFSeXProviderManager::GetProvider(comp, proGiap, ve100));
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    std::string xml, alertas;
    prov->GerarXml(n, xml, alertas);
    // The XML declaration is removed because Valido puts the note inside another element, where a
    // declaration is not allowed.
    return {qv::text::SemDeclaracaoXml(xml), alertas};
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::LidoPeloProvedor(*prov, xml); }
  // The schema starts at nfe, the batch's root, so a lone notaFiscal is wrapped before it is
  // checked.
  bool Valido(const std::string& nota, std::string& msg) {
    return comp.SSL().Validar("<nfe>" + nota + "</nfe>", kPastaEsquema + "/nfe.xsd", msg);
  }
};

TEST(EscritorGiap, DocumentWrittenValidAndReadBack) {
  Escrita e;
  ASSERT_NE(e.prov, nullptr);
  TNFSe n = NotaGp();
  auto [xml, alertas] = e.Escrever(n);
  while (!xml.empty() && (xml.back() == '\n' || xml.back() == '\r')) xml.pop_back();
  // The carriage return is expected as &#13; because an XML parser turns a bare CR LF into a
  // single LF; written this way, the \r\n comes back whole when the note is read.
  EXPECT_EQ(xml,
            "<notaFiscal><dadosPrestador><dataEmissao>05/01/2026</dataEmissao><im>4567</im><numeroRps>123</numeroRps>"
            "</dadosPrestador><dadosServico><bairro></bairro><cep></cep><cidade>Giapolis</cidade><logradouro>Rua B"
            "</logradouro><numero></numero><pais></pais><uf></uf></dadosServico><dadosTomador><bairro></bairro><cep>"
            "</cep><cidade></cidade><documento>11144477735</documento><email></email><logradouro></logradouro>"
            "<nomeTomador>Ana</nomeTomador><numero></numero><pais></pais><tipoDoc>F</tipoDoc><uf></uf></dadosTomador>"
            "<detalheServico><cofins>0.00</cofins><csll>0.00</csll><deducaoMaterial>0.00</deducaoMaterial>"
            "<descontoIncondicional>0.00</descontoIncondicional><inss>0.00</inss><ir>0.00</ir><issRetido>0</issRetido>"
            "<item><aliquota>2.00</aliquota><codigo>107</codigo><descricao>Parte um&#13;\nparte dois &amp; tres</descricao>"
            "<valor>100.00</valor></item><obs></obs><pisPasep>0.00</pisPasep></detalheServico></notaFiscal>");
  // Writing also fills in the identifier of the note passed in, which is why Escrever takes it by
  // reference. It joins the number as given and the series, "0123" and "A", and keeps the zero
  // that the XML drops.
  EXPECT_EQ(n.InfID.ID, "0123A");
  std::string msg;
  EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  {  // retention codes: substitution has none, and the writer says so
    TNFSe m = NotaGp("12X");
    m.Servico.Valores.IssRetido = stSubstituicao;
    // A CNPJ has to give tipoDoc J, where the CPF of the first document gave F.
    m.Tomador.IdentificacaoTomador.CpfCnpj = "11.222.333/0001-81";
    const auto [x2, a2] = e.Escrever(m);
    EXPECT_THAT(x2, HasSubstr("<numeroRps>0</numeroRps>"));
    EXPECT_THAT(x2, HasSubstr("<issRetido></issRetido>"));
    EXPECT_THAT(x2, HasSubstr("<tipoDoc>J</tipoDoc>"));
    EXPECT_THAT(a2, HasSubstr("issRetido"));
  }
  const TNFSe lida = e.Ler(xml);
  EXPECT_EQ(lida.IdentificacaoRps.Numero, "123");
  EXPECT_EQ(lida.Servico.Discriminacao, "Parte um\r\nparte dois & tres");
  // The document has neither ISS nor tax base, only a value of 100.00 and a rate of 2.00. The
  // reader takes 100 as the base and works out 100 x 2 / 100 = 2.
  EXPECT_EQ(lida.Servico.Valores.ValorIss, Currency::FromInt(2));
  EXPECT_EQ(lida.Servico.Valores.BaseCalculo, Currency::FromInt(100));
  EXPECT_EQ(lida.Servico.Valores.IssRetido, stNormal);
}

// ---- The service -------------------------------------------------------------------------------------------

class GiapHttps : public proprio_teste::SuiteProprio {
 public:
  // Writes one section per name and address, 3 x 4 = 12, with the same login and schemas in them.
  // "recusa" differs by its fixed outcome, a refusal with E45.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-giap");
    std::string ini;
    for (const char* nome : {"giap", "intertec", "recusa"}) {
      const std::string base = std::string("/") + nome + "/nfseresources/ws/";
      const std::string comum = std::string("estilo=post\ncertificado=0\ngiap=") + nome +
                                "\nusuario=4567\nsenha=k3y&1\nesquemas=" + kPastaEsquema + "\n" +
                                (std::string(nome) == "recusa" ? "desfecho=rejeicao\ncodigo=E45\nmensagem=Aliquota invalida\n" : "");
      for (const char* cauda : {"v2/emissao", "v2/emissao/simula", "consulta", "v2/cancela"}) ini += "[" + base + cauda + "]\n" + comum;
    }
    servico.Iniciar(*pasta, 9132, {{"municipio.ini", ini}});
  }
  // The default chave equals the service's senha; a test that passes another one gets its login
  // refused. Only test environment addresses are given, and batches go to the one ending in
  // "simula".
  void Preparar(TMotorNFSeX& c, const std::string& provedor, const std::string& nome, int municipio,
                const std::string& chave = "k3y&1") {
    const std::string b = Base() + "/" + nome + "/nfseresources/ws/";
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Giapolis\r\nUF=SP\r\nProvedor=" + provedor +
                                     "\r\nHomRecepcionar=" + b + "v2/emissao/simula\r\nHomConsultarNFSeRps=" + b +
                                     "consulta\r\nHomCancelarNFSe=" + b + "v2/cancela\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "4567";
      conf.Geral().Emitente.WSChaveAutoriz = chave;
    });
    c.NotasFiscais().New().NFSe() = NotaGp();
    c.NotasFiscais().New().NFSe() = NotaGp("124");
  }
};

TEST_F(GiapHttps, BothProvidersSendQueryAndCancel) {
  // Each provider uses two codes, one for the engine that issues and one for the engine that
  // queries: 9100242 to 9100245. The next test goes on from 9100246.
  int municipio = 9100242;
  for (const auto& [provedor, nome] : {std::pair{"Giap", "giap"}, std::pair{"Intertec", "intertec"}}) {
    SCOPED_TRACE(provedor);
    TMotorNFSeX c;
    Preparar(c, provedor, nome, municipio++);
    c.Emitir("5", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    ASSERT_EQ(e.Resumos.Count(), 2);
    // The batch had RPS 123 and 124; the response's own fields describe the last of them.
    EXPECT_EQ(e.NumeroRps, "124");
    EXPECT_EQ(e.NumeroNota, "2");
    EXPECT_EQ(e.Link, "https://giap.example.test/nfse?n=2&c=CV2");
    EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
    EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<numeroNota>2</numeroNota><codigoVerificacao>CV2"));
    // Exactly one event: a single batch with both notes, received at the "simula" address. The
    // events are kept by name, so Intertec's list does not include Giap's batch.
    EXPECT_THAT(servico.fake->servicoGiap(nome)->Eventos(), ElementsAre("lote 2 rps simula"));
    const auto pedidos = servico.fake->pedidos();
    ASSERT_FALSE(pedidos.empty());
    const auto& p = pedidos.back();
    // The login is the municipal registration, a hyphen and the key. The & stays as it is, because
    // a header is not XML and must not be escaped.
    EXPECT_EQ(p.cabecalhos.find("authorization")->second, "4567-k3y&1");
    EXPECT_THAT(p.corpo, Not(HasSubstr("Envelope")));

    TMotorNFSeX q;
    Preparar(q, provedor, nome, municipio++);
    // A fresh engine whose own notes were not issued, so the number 2 below can come only from the
    // service's reply. The note is found by CV2, the code the service gave it at issue.
    q.ConsultarNFSePorRps("124", "", "", "CV2");
    const auto& r = q.WebService().ConsultaNFSeporRps;
    ASSERT_TRUE(r.Sucesso) << Erros(r);
    EXPECT_EQ(r.DescSituacao, "Nota Autorizada");
    EXPECT_EQ(r.NumeroNota, "2");

    TInfCancelamento canc;
    canc.NumeroNFSe = "2";
    // Required: without a reason code the engine stops with X109, as the next test shows.
    canc.CodCancelamento = "1";
    c.CancelarNFSe(canc);
    const auto& k = c.WebService().CancelaNFSe;
    ASSERT_TRUE(k.Sucesso) << Erros(k);
    EXPECT_EQ(k.NumeroLote, "L2");
    // The same request again is refused by the service, which remembers the cancellation; its
    // message must arrive unchanged.
    c.CancelarNFSe(canc);
    const auto& k2 = c.WebService().CancelaNFSe;
    EXPECT_FALSE(k2.Sucesso);
    ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
    EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  }
}

TEST_F(GiapHttps, RefusalsPlainTextAndChecks) {
  {  // the service's refusal: its code from the attribute and its message from the element
    TMotorNFSeX c;
    Preparar(c, "Giap", "recusa", 9100246);
    c.Emitir("6", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E45");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  {  // a wrong key: the service's plain-text refusal reaches the user
    TMotorNFSeX c;
    // The address is the one that accepts, so the key is the sole reason for the refusal.
    Preparar(c, "Giap", "giap", 9100247, "outra");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("Acesso negado: credenciais invalidas"));
  }
  {  // no reason code: only X109, nothing sent
    // Empties the record of requests; without this the last check of the block would see those of
    // earlier calls.
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "Giap", "giap", 9100248);
    // Number and reason are both missing, yet a single error is expected, the one for the reason.
    c.CancelarNFSe(TInfCancelamento{});
    const auto& k = c.WebService().CancelaNFSe;
    ASSERT_EQ(k.Erros.Count(), 1) << Erros(k);
    EXPECT_EQ(k.Erros[0].Codigo, "X109");
    // Without the verification code the query by RPS cannot be made, and the engine answers X117.
    c.ConsultarNFSePorRps("1", "", "");
    ASSERT_EQ(c.WebService().ConsultaNFSeporRps.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaNFSeporRps.Erros[0].Codigo, "X117");
    // Covers both calls above: neither the cancellation nor the query reached the service.
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

}  // namespace giap_teste
