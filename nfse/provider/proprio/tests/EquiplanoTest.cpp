// Equiplano's own RPS and its service: the RPS written from its table and read back, the batch of several
// RPS signed and valid against the layout's schema, then, on HTTPS against the local service, sent, its
// situation and notes queried and a note cancelled; the service's refusals and the checks made before
// anything is sent.
#include "nfse/provider/proprio/Equiplano.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/DFeException.h"
#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeEquiplano.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace equiplano_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas";
const std::string kPastaEsquema = kEsquemas + "/Equiplano/1.00";

TNFSe NotaEq(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.OptanteSimplesNacional = snNao;
  auto& v = n.Servico.Valores;
  v.ValorServicos = v.ValorLiquidoNfse = v.BaseCalculo = Currency::FromInt(100);
  v.Aliquota = 2;
  v.ValorIss = Currency::FromInt(2);
  v.IssRetido = stNormal;
  n.Servico.CodigoMunicipio = "4127700";
  n.Servico.ItemListaServico = "14.01";
  n.Servico.Discriminacao = "Conserto & revisao";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.RazaoSocial = "Ana <Silva>";
  n.Tomador.Endereco.Endereco = "Rua A";
  n.Tomador.Endereco.CodigoMunicipio = "4127700";
  n.Tomador.Endereco.UF = "PR";
  n.Tomador.Endereco.CEP = "85900-000";
  return n;
}

struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    prov->ConfigMsgDados().XmlRps.xmlns = kNameSpaceEquiplano;
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_Equiplano w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_Equiplano>(*prov, xml); }
  // The RPS as a batch of one holds it, against the layout's schema.
  bool Valido(std::string rps, std::string& msg) {
    rps = rps.substr(rps.find('>') + 1);
    const std::string lote = std::string("<es:enviarLoteRpsEnvio xmlns:es=\"") + kNameSpaceEquiplano +
                             "\"><lote><nrLote>1</nrLote><qtRps>1</qtRps><nrVersaoXml>1</nrVersaoXml><prestador>"
                             "<nrCnpj>11222333000181</nrCnpj><nrInscricaoMunicipal>123</nrInscricaoMunicipal>"
                             "<isOptanteSimplesNacional>2</isOptanteSimplesNacional><idEntidade>23</idEntidade>"
                             "</prestador><listaRps><rps>" + rps + "</listaRps></lote></es:enviarLoteRpsEnvio>";
    return comp.SSL().Validar(lote, kPastaEsquema + "/esRecepcionarLoteRpsEnvio_v01.xsd", msg);
  }
};

TEST(EscritorEquiplano, CommonRpsWrittenWholeAndValid) {
  Escrita e;
  TNFSe n = NotaEq();
  const auto [xml, alertas] = e.Escrever(n);
  EXPECT_EQ(xml,
            "<rps xmlns=\"http://www.equiplano.com.br/esnfs\"><nrRps>123</nrRps><nrEmissorRps>1</nrEmissorRps>"
            "<dtEmissaoRps>2026-01-05T10:30:00</dtEmissaoRps><stRps>1</stRps><tpTributacao>1</tpTributacao>"
            "<nrCidadeIbgeServico>4127700</nrCidadeIbgeServico><isIssRetido>2</isIssRetido><tomador><documento>"
            "<nrDocumento>11144477735</nrDocumento><tpDocumento>1</tpDocumento><dsDocumentoEstrangeiro>"
            "</dsDocumentoEstrangeiro></documento><nmTomador>Ana &lt;Silva&gt;</nmTomador><dsEndereco>Rua A"
            "</dsEndereco><nrEndereco></nrEndereco><dsComplemento></dsComplemento><nmBairro></nmBairro>"
            "<nrCidadeIbge>4127700</nrCidadeIbge><nmUf>PR</nmUf><nmPais></nmPais><nrCep>85900000</nrCep>"
            "<nrTelefone></nrTelefone></tomador><listaServicos><servico><nrServicoItem>14</nrServicoItem>"
            "<nrServicoSubItem>1</nrServicoSubItem><vlServico>100.00</vlServico><vlAliquota>2.00</vlAliquota>"
            "<vlBaseCalculo>100.00</vlBaseCalculo><vlIssServico>2.00</vlIssServico><dsDiscriminacaoServico>"
            "Conserto &amp; revisao</dsDiscriminacaoServico></servico></listaServicos><vlTotalRps>100.00"
            "</vlTotalRps><vlLiquidoRps>100.00</vlLiquidoRps><retencoes><vlCofins>0.00</vlCofins><vlCsll>0.00"
            "</vlCsll><vlInss>0.00</vlInss><vlIrrf>0.00</vlIrrf><vlPis>0.00</vlPis><vlIss>0.00</vlIss>"
            "<vlAliquotaCofins>0.00</vlAliquotaCofins><vlAliquotaCsll>0.00</vlAliquotaCsll><vlAliquotaInss>0.00"
            "</vlAliquotaInss><vlAliquotaIrrf>0.00</vlAliquotaIrrf><vlAliquotaPis>0.00</vlAliquotaPis></retencoes>"
            "</rps>");
  EXPECT_EQ(n.InfID.ID, "1231");
  std::string msg;
  EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  std::string errado = xml;
  qv::text::TrocaTodos(errado, "<isIssRetido>2</isIssRetido>", "");
  EXPECT_FALSE(e.Valido(errado, msg));
}

TEST(EscritorEquiplano, CasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<const char*>;
  const Caso casos[] = {
      {"estrangeiro com cnpj", [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.CpfCnpj = "11222333000181";
         n.Tomador.IdentificacaoTomador.DocEstrangeiro = "P123";
       }, {"<tpDocumento>3</tpDocumento><dsDocumentoEstrangeiro>P123</dsDocumentoEstrangeiro>"}},
      {"cnpj", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "11.222.333/0001-81"; },
       {"<nrDocumento>11222333000181</nrDocumento><tpDocumento>2</tpDocumento>"}},
      {"tomador sem nome", [](TNFSe& n) { n.Tomador.RazaoSocial.clear(); }, {}, {"<tomador>"}},
      {"tomador sem documento", [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj.clear(); }, {}, {"<tomador>"}},
      {"desconto e municipio vazio", [](TNFSe& n) {
         n.Servico.Valores.DescontoIncondicionado = Currency::FromDouble(3.5);
         n.Servico.CodigoMunicipio.clear();
       }, {"</retencoes><vlDesconto>3.50</vlDesconto></rps>"}, {"nrCidadeIbgeServico"}},
      {"desconto zero", {}, {}, {"vlDesconto"}},
      {"item de um digito", [](TNFSe& n) { n.Servico.ItemListaServico = "01.05"; },
       {"<nrServicoItem>1</nrServicoItem><nrServicoSubItem>5</nrServicoSubItem>"}},
      {"codigo de seis digitos", [](TNFSe& n) { n.Servico.ItemListaServico = "140101"; },
       {"<nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"}},
      {"dois itens com deducao", [](TNFSe& n) {
         n.Servico.Valores.ValorDeducoes = Currency::FromInt(10);
         n.Servico.Valores.JustificativaDeducao = "Material";
         for (const char* cod : {"7.02", ""}) {
           auto& i = n.Servico.ItemServico.New();
           i.CodServ = cod;
           i.ValorUnitario = Currency::FromInt(40);
           i.Aliquota = 3;
           i.Descricao = "Item";
         }
       },
       {"<servico><nrServicoItem>7</nrServicoItem><nrServicoSubItem>2</nrServicoSubItem><vlServico>40.00</vlServico>"
        "<vlAliquota>3.00</vlAliquota><deducao><vlDeducao>10.00</vlDeducao><dsJustificativaDeducao>Material"
        "</dsJustificativaDeducao></deducao>",
        "</servico><servico><nrServicoItem>14</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem>"
        "<vlServico>40.00</vlServico><vlAliquota>3.00</vlAliquota><deducao>"}},
      {"aliquota 5", [](TNFSe& n) { n.Servico.Valores.Aliquota = 5; }, {"<vlAliquota>5.00</vlAliquota>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaEq();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  }
  {  // Rates take the size of a percentage with two decimals: five or a hundred per cent draws no alert.
    for (int taxa : {5, 100}) {
      Escrita e;
      TNFSe n = NotaEq();
      n.Servico.Valores.Aliquota = taxa;
      n.Servico.Valores.AliquotaPis = taxa;
      EXPECT_THAT(e.Escrever(n).second, Not(HasSubstr("vlAliquota"))) << taxa;
    }
  }
  // A code without sub-item digits stops the writing, naming the code.
  Escrita e;
  TNFSe n = NotaEq();
  n.Servico.ItemListaServico = "7";
  EXPECT_THROW(e.Escrever(n), dfe::EDFeException);
}

TEST(LeitorEquiplano, NoteAndRpsReadBack) {
  Escrita e;
  {  // the stored note: its own fields, then the RPS's, cancelled
    const TNFSe n = e.Ler(
        "<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>77</nrNfse><cdAutenticacao>AB12"
        "</cdAutenticacao><dtEmissaoNfs>2026-01-05T10:32:00</dtEmissaoNfs><nrRps>123</nrRps><nrEmissorRps>1"
        "</nrEmissorRps><isIssRetido>1</isIssRetido><tomador><documento><nrDocumento>11144477735</nrDocumento>"
        "</documento><nmTomador>Ana</nmTomador><nrCidadeIbge>4127700</nrCidadeIbge></tomador><listaServicos>"
        "<servico><nrServicoItem>7</nrServicoItem><nrServicoSubItem>3</nrServicoSubItem><vlServico>60.00"
        "</vlServico><vlAliquota>2.00</vlAliquota><vlBaseCalculo>60.00</vlBaseCalculo><vlIssServico>1.20"
        "</vlIssServico><dsDiscriminacaoServico>Um</dsDiscriminacaoServico></servico><servico><nrServicoItem>14"
        "</nrServicoItem><nrServicoSubItem>1</nrServicoSubItem><vlServico>40,00</vlServico><vlAliquota>3.00"
        "</vlAliquota><vlBaseCalculo>40.00</vlBaseCalculo><vlIssServico>1.20</vlIssServico>"
        "<dsDiscriminacaoServico>Dois</dsDiscriminacaoServico></servico></listaServicos><vlTotalRps>1.00"
        "</vlTotalRps><vlLiquidoRps>0.00</vlLiquidoRps><retencoes><vlIrrf>1.50</vlIrrf><vlPis>0.65</vlPis>"
        "<vlIss>2.40</vlIss></retencoes><vlDesconto>5.00</vlDesconto><cancelamento><dtCancelamento>"
        "2026-01-06T09:00:00</dtCancelamento><dsCancelamento>Erro</dsCancelamento></cancelamento></nfse>"
        "</compNfse>");
    EXPECT_EQ(n.Numero, "77");
    EXPECT_EQ(n.CodigoVerificacao, "AB12");
    EXPECT_EQ(n.SituacaoNfse, snCancelado);
    EXPECT_EQ(n.MotivoCancelamento, "Erro");
    EXPECT_GT(n.NfseCancelamento.DataHora, 0);
    EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
    EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
    ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.ItemServico[0].ItemListaServico, "07.03");
    EXPECT_EQ(n.Servico.ItemListaServico, "07.03");
    EXPECT_EQ(n.Servico.Discriminacao, "UmDois");
    // The items' sum replaces the total read; a net value of zero is recomputed from it.
    EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(100));
    EXPECT_EQ(n.Servico.Valores.ValorIss, Currency::FromDouble(2.4));
    EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromDouble(2.15));
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromDouble(100 - 2.15 - 2.40 - 5));
    EXPECT_EQ(n.Servico.Valores.ValorTotalNotaFiscal, Currency::FromInt(95));
  }
  {  // an RPS written here reads back; without a cancellation the note is normal
    TNFSe escrita = NotaEq();
    const std::string xml = e.Escrever(escrita).first;
    const TNFSe n = e.Ler(xml);
    EXPECT_EQ(n.IdentificacaoRps.Numero, "123");
    EXPECT_EQ(n.Tomador.RazaoSocial, "Ana <Silva>");
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11144477735");
    EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(100));
    EXPECT_EQ(n.Servico.Discriminacao, "Conserto & revisao");
    EXPECT_EQ(n.SituacaoNfse, snNormal);
  }
  EXPECT_THROW(e.Ler(""), dfe::EDFeException);
}

TEST(LeitorEquiplano, StoredNoteKeepsTheReplysOwnFieldsBeforeTheRps) {
  EXPECT_EQ(TNFSeProviderEquiplano::MontarXmlNfse(
                "<rps xmlns=\"x\"><nrRps>5</nrRps><vlTotalRps>1.00</vlTotalRps></rps>",
                "<r><nfse><nrNfse>9</nrNfse><cdAutenticacao>C</cdAutenticacao><nrRps>5</nrRps><nrEmissorRps>1"
                "</nrEmissorRps></nfse></r>"),
            "<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\"><nfse><nrNfse>9</nrNfse><cdAutenticacao>C"
            "</cdAutenticacao><nrRps>5</nrRps><vlTotalRps>1.00</vlTotalRps></nfse></compNfse>");
}

// ---- The service -------------------------------------------------------------------------------------------

class EquiplanoHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-equiplano");
    const std::string eq = "estilo=soap11\ncertificado=0\nusuario=11222333000181\nesquemas=" + kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9129,
                    {{"municipio.ini", "[/eq/ok]\nequiplano=23\n" + eq +
                                           "[/eq/rejeita]\nequiplano=23\ndesfecho=rejeicao\ncodigo=E45\n"
                                           "mensagem=Aliquota invalida\n" + eq +
                                           "[/eq/zero]\nequiplano=0\n" + eq}});
  }
  void Preparar(TMotorNFSeX& c, const std::string& rota, const std::string& entidade, int notas = 1) {
    const std::string arq = Registro("[9100240]\r\nNome=Equiplanopolis\r\nUF=PR\r\nProvedor=Equiplano\r\nParams=" +
                                     entidade + "\r\nHomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100240, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "123";
      conf.Arquivos().SetPathSchemas(kEsquemas);
    });
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaEq(std::to_string(123 + i));
  }
};

TEST_F(EquiplanoHttps, SignedBatchIsSentQueriedAndANoteCancelled) {
  TMotorNFSeX c;
  Preparar(c, "/eq/ok", "CodigoCidade:23", 3);
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "1001");
  EXPECT_THAT(servico.fake->servicoEquiplano("/eq/ok")->Eventos(), ElementsAre("lote 1001 3 rps"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].acao, "urn:esRecepcionarLoteRps");
  const std::string lote = e.ArquivoEnvio;
  EXPECT_THAT(lote, HasSubstr("<lote><nrLote>42</nrLote><qtRps>3</qtRps><nrVersaoXml>1</nrVersaoXml><prestador>"
                              "<nrCnpj>11222333000181</nrCnpj><nrInscricaoMunicipal>123</nrInscricaoMunicipal>"
                              "<isOptanteSimplesNacional>2</isOptanteSimplesNacional><idEntidade>23</idEntidade>"
                              "</prestador><listaRps><rps><nrRps>123</nrRps>"));
  EXPECT_THAT(lote, Not(HasSubstr("<rps xmlns")));
  // The signature over the batch, checked by xmlsec1 as the service checks it.
  const std::string assinado = *pasta + "/lote-assinado.xml";
  ssltest::GravarArquivo(assinado, lote);
  EXPECT_EQ(std::system(("xmlsec1 --verify --insecure --node-xpath \"//*[local-name()='enviarLoteRpsEnvio']"
                         "/*[local-name()='Signature']\" " + assinado + " >/dev/null 2>&1").c_str()),
            0)
      << lote;
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<ser:nrVersaoXml>1</ser:nrVersaoXml><ser:xml>&lt;es:enviarLoteRpsEnvio"));
  // Validated before sending against the layout's schema: no schema alert.
  for (int i = 0; i < e.Alertas.Count(); ++i) EXPECT_NE(e.Alertas[i].Codigo, "X800") << e.Alertas[i].Descricao;
  // The component's batch query after the send stores every note.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.NotasFiscais()[i].NFSe().Numero, std::to_string(i + 1));
    EXPECT_THAT(c.NotasFiscais()[i].XmlNfse(), HasSubstr("<compNfse xmlns=\"http://www.equiplano.com.br/esnfs\">"));
  }

  c.ConsultarSituacao("1001");
  const auto& s = c.WebService().ConsultaSituacao;
  ASSERT_TRUE(s.Sucesso) << Erros(s);
  EXPECT_EQ(s.Situacao, "3");
  EXPECT_EQ(s.DescSituacao, "Lote Processado com Sucesso");

  c.ConsultarNFSePorRps("124", "1", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.NumeroNota, "2");
  EXPECT_EQ(r.CodigoVerificacao, "AUT2");
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<rps><nrRps>124</nrRps><nrEmissorRps>1</nrEmissorRps></rps>"));

  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  canc.MotCancelamento = "Erro de digitacao";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.RetCancelamento->Situacao, "true");
  EXPECT_THAT(servico.fake->servicoEquiplano("/eq/ok")->Eventos(), ElementsAre("lote 1001 3 rps", "cancela 2"));
  // Cancelled twice: the service's message is the error and no success.
  c.CancelarNFSe(canc);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "E11");
  EXPECT_EQ(k2.Erros[0].Descricao, "NFS-e ja cancelada");
}

TEST_F(EquiplanoHttps, RefusalsAndChecksBeforeSending) {
  {  // the service's rejection of the batch
    TMotorNFSeX c;
    Preparar(c, "/eq/rejeita", "CodigoCidade:23");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E45");
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  }
  {  // a note its layout cannot write (a service code without its sub-item) is an error, nothing sent
    TMotorNFSeX c;
    Preparar(c, "/eq/ok", "CodigoCidade:23");
    c.NotasFiscais()[0].NFSe().Servico.ItemListaServico = "7";
    const auto antes = servico.fake->pedidos().size();
    EXPECT_NO_THROW(c.Emitir("6", meLoteAssincrono));
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "X800");
    EXPECT_THAT(e.Erros[0].Descricao, HasSubstr("7"));
    EXPECT_EQ(servico.fake->pedidos().size(), antes);
  }
  {  // entity code 0 is sent as "0"
    TMotorNFSeX c;
    Preparar(c, "/eq/zero", "CodigoCidade:0");
    c.Emitir("8", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_TRUE(e.Sucesso) << Erros(e);
    EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<idEntidade>0</idEntidade>"));
  }
  {  // a municipality without the parameter sends an empty entity, which the service refuses
    TMotorNFSeX c;
    Preparar(c, "/eq/ok", "");
    c.Emitir("9", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<idEntidade></idEntidade>"));
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "E4");
  }
  {  // queries: a protocol wins over the batch number, the batch number alone is sent, neither sends nothing
    TMotorNFSeX c;
    Preparar(c, "/eq/ok", "CodigoCidade:23");
    servico.fake->esquece();
    c.ConsultarSituacao("", "");
    const auto& s = c.WebService().ConsultaSituacao;
    ASSERT_EQ(s.Erros.Count(), 2) << Erros(s);
    EXPECT_EQ(s.Erros[0].Codigo, "X101");
    EXPECT_EQ(s.Erros[1].Codigo, "X111");
    EXPECT_TRUE(servico.fake->pedidos().empty());
    c.ConsultarSituacao("1001", "42");
    EXPECT_THAT(c.WebService().ConsultaSituacao.ArquivoEnvio, HasSubstr("<nrProtocolo>1001</nrProtocolo>"));
    EXPECT_THAT(c.WebService().ConsultaSituacao.ArquivoEnvio, Not(HasSubstr("nrLoteRps")));
    c.ConsultarLoteRps("", "42");
    EXPECT_THAT(c.WebService().ConsultaLoteRps.ArquivoEnvio, HasSubstr("</prestador><nrLoteRps>42</nrLoteRps>"));
    TInfCancelamento semMotivo;
    semMotivo.NumeroNFSe = "1";
    c.CancelarNFSe(semMotivo);
    ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
  }
}

}  // namespace equiplano_teste
