// Conam: the Reg20Item record written from its table (valid against the layout's schema for the engine and
// xmllint: the taker kinds, the phone, the series, the line-break marker, the place of service, the extra
// e-mails, the Reg30 taxes), an issued note and an RPS read back; then on HTTPS against each municipality's
// own local service: a batch with its period and Reg90 totals in the comma amounts, its protocol's status and
// notes, a note's print link, a cancellation, the service's refusals by their codes, and no saved file
// holding the password.
#include "nfse/provider/proprio/Conam.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeConam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace conam_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kEsquemas = std::string(QV_PROPRIO_DATA) + "/schemas/Conam";
const std::string kEsquema = kEsquemas + "/Reg20Item.xsd";
const std::string kSenha = "s3nh&<a";

TNFSe NotaConam(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A1";
  n.IdentificacaoRps.Tipo = trRPS;
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 5, 3, 10, 30, 0);
  n.Prestador.Endereco.TipoLogradouro = "RUA";
  n.Prestador.Endereco.Endereco = "Rua XV";
  n.Prestador.Endereco.Numero = "100";
  n.Prestador.Endereco.Bairro = "Centro";
  n.Prestador.Endereco.xMunicipio = "Santa Barbara d'Oeste";
  n.Prestador.Endereco.UF = "SP";
  n.Prestador.Endereco.CEP = "13450-000";
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  t.IdentificacaoTomador.InscricaoMunicipal = "7788";
  t.RazaoSocial = "Cliente & <Filhos>";
  t.Endereco.TipoLogradouro = "AV";
  t.Endereco.Endereco = "Avenida Ana Costa";
  t.Endereco.Numero = "300";
  t.Endereco.Bairro = "Gonzaga";
  t.Endereco.xMunicipio = "Santos";
  t.Endereco.UF = "SP";
  t.Endereco.CEP = "11060-000";
  t.Contato.Telefone = "(13) 3456-7890";
  t.Contato.Email = "compras@cliente.test";
  n.Servico.ItemListaServico = "0107";
  n.Servico.Discriminacao = "Suporte;Instalacao";
  auto& v = n.Servico.Valores;
  v.IssRetido = stNormal;
  v.ValorServicos = Currency::FromDouble(1000);
  v.BaseCalculo = Currency::FromDouble(1000);
  v.Aliquota = 2.5;
  v.ValorIss = Currency::FromDouble(25);
  return n;
}

// The provider of a Conam municipality as the manager makes it.
struct Unidade {
  TMotorNFSeX c;
  TNFSeXProvider* p = nullptr;
  Unidade() {
    proprias::RegistrarUnidadesProprias();
    const std::string arq = ssltest::PastaTemp() + "/conam-" + std::to_string(std::rand()) + ".ini";
    ssltest::GravarArquivo(arq, "[9100340]\r\nNome=Bebedouro\r\nUF=SP\r\nProvedor=Conam\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 9100340);
    p = dynamic_cast<TNFSeXProvider*>(c.Provider().get());
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_Conam w(*p, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  bool Valido(const std::string& xml, std::string& msg) {
    const bool motor = c.SSL().Validar(xml, kEsquema, msg);
    EXPECT_EQ(proprio_teste::XmllintAceita(xml, kEsquema), motor) << xml;
    return motor;
  }
  TNFSe Ler(const std::string& xml) { return proprio_teste::Lido<TNFSeR_Conam>(*p, xml); }
};

TEST(EscritorConam, CasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<std::string>;
  const Caso casos[] = {
      {"comum", {},
       {"<Reg20Item><TipoNFS>RPS</TipoNFS><NumRps>15</NumRps><SerRps>A1</SerRps><DtEmi>03/05/2026</DtEmi>"
        "<RetFonte>NAO</RetFonte><CodSrv>0107</CodSrv><DiscrSrv>Suporte\\\\Instalacao</DiscrSrv><VlNFS>1000,00</VlNFS>"
        "<VlDed>0,00</VlDed><DiscrDed></DiscrDed><VlBasCalc>1000,00</VlBasCalc><AlqIss>2,50</AlqIss><VlIss>25,00</VlIss>"
        "<VlIssRet>0,00</VlIssRet><CpfCnpTom>11444777000161</CpfCnpTom><RazSocTom>Cliente &amp; &lt;Filhos&gt;"
        "</RazSocTom><TipoLogtom>AV</TipoLogtom>",
        "<MunTom>SANTOS</MunTom><SiglaUFTom>SP</SiglaUFTom><CepTom>11060000</CepTom><Telefone>34567890</Telefone>"
        "<InscricaoMunicipal>7788</InscricaoMunicipal><Email1>compras@cliente.test</Email1></Reg20Item>"},
       {"LocPre", "Email2", "Reg30"}},
      {"consumidor entre brancos",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "  CONSUMIDOR "; },
       {"<CpfCnpTom>CONSUMIDOR</CpfCnpTom>", "<MunTom>SANTA BARBARA D OESTE</MunTom><SiglaUFTom>SP</SiglaUFTom>"
        "<CepTom>00000000</CepTom><Telefone></Telefone><InscricaoMunicipal></InscricaoMunicipal>"}},
      {"consumidor minusculo nao e especial",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "consumidor"; },
       {"<CpfCnpTom></CpfCnpTom>", "<MunTom>SANTOS</MunTom>"}, {}, "Nenhum valor informado"},
      {"exterior",
       [](TNFSe& n) { n.Tomador.IdentificacaoTomador.CpfCnpj = "EXTERIOR"; },
       {"<MunTom>EXTERIOR</MunTom><SiglaUFTom>EX</SiglaUFTom><CepTom>00000000</CepTom><Telefone>34567890</Telefone>"
        "<InscricaoMunicipal></InscricaoMunicipal>"}},
      {"telefone de onze digitos", [](TNFSe& n) { n.Tomador.Contato.Telefone = "(11) 98765-4321"; },
       {"<Telefone>87654321</Telefone>"}},
      {"serie vazia e recibo de outro tipo",
       [](TNFSe& n) {
         n.IdentificacaoRps.Serie.clear();
         n.IdentificacaoRps.Tipo = trNone;
       },
       {"<TipoNFS>RPC</TipoNFS><NumRps>15</NumRps><SerRps>001</SerRps>"}},
      {"substituicao retida", [](TNFSe& n) { n.Servico.Valores.IssRetido = stSubstituicao; }, {"<RetFonte>SIM</RetFonte>"}},
      {"no endereco do prestador", [](TNFSe& n) { n.LogradouLocalPrestacaoServico = llpPrestador; },
       {"<InscricaoMunicipal>7788</InscricaoMunicipal><TipoLogLocPre>RUA</TipoLogLocPre><LogLocPre>Rua XV</LogLocPre>"
        "<NumEndLocPre>100</NumEndLocPre><ComplEndLocPre></ComplEndLocPre><BairroLocPre>Centro</BairroLocPre><MunLocPre>SANTA BARBARA D "
        "OESTE</MunLocPre><SiglaUFLocpre>SP</SiglaUFLocpre><CepLocPre>13450000</CepLocPre><Email1>"}},
      {"tres emails extras",
       [](TNFSe& n) {
         for (const char* e : {"a@x.test", "b@x.test", "c@x.test"}) n.email.New().emailCC = e;
       },
       {"<Email1>compras@cliente.test</Email1><Email2>a@x.test</Email2><Email3>b@x.test</Email3></Reg20Item>"},
       {"c@x.test"}},
      {"PIS com aliquota, IR so com valor",
       [](TNFSe& n) {
         auto& v = n.Servico.Valores;
         v.AliquotaPis = 0.65;
         v.ValorPis = Currency::FromDouble(6.5);
         v.ValorIr = Currency::FromDouble(15);
       },
       {"<Reg30><Reg30Item><TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota><TributoValor>6,50"
        "</TributoValor></Reg30Item></Reg30></Reg20Item>"},
       {"<TributoSigla>IR"}},
      {"os cinco tributos na ordem",
       [](TNFSe& n) {
         auto& v = n.Servico.Valores;
         v.AliquotaIr = v.AliquotaInss = v.AliquotaCsll = v.AliquotaCofins = v.AliquotaPis = 1;
       },
       {"<TributoSigla>PIS</TributoSigla><TributoAliquota>1,00</TributoAliquota><TributoValor>0,00</TributoValor>"
        "</Reg30Item><Reg30Item><TributoSigla>COFINS",
        "CSLL</TributoSigla>", "INSS</TributoSigla>", "<TributoSigla>IR</TributoSigla>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Unidade u;
    ASSERT_NE(u.p, nullptr);
    TNFSe n = NotaConam();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = u.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) {
      EXPECT_THAT(alertas, HasSubstr(c.alerta));
    }
    std::string msg;
    EXPECT_TRUE(u.Valido(xml, msg)) << msg << "\n" << xml;
  }
  // The schema holds what the service refuses: an amount with a point, a field out of place, a long series.
  Unidade u;
  TNFSe n = NotaConam();
  const std::string xml = u.Escrever(n).first;
  std::string msg;
  for (const auto& [de, para] : std::vector<std::pair<std::string, std::string>>{
           {"<VlNFS>1000,00</VlNFS>", "<VlNFS>1000.00</VlNFS>"},
           {"<RetFonte>NAO</RetFonte><CodSrv>0107</CodSrv>", "<CodSrv>0107</CodSrv><RetFonte>NAO</RetFonte>"},
           {"<SerRps>A1</SerRps>", "<SerRps>A123</SerRps>"}}) {
    std::string errado = xml;
    qv::text::TrocaTodos(errado, de, para);
    EXPECT_FALSE(u.Valido(errado, msg)) << errado;
  }
}

TEST(LeitorConam, IssuedNoteAndTheWritersRps) {
  Unidade u;
  const std::string nfse =
      "<Reg20><Reg20Item><NumNf>77</NumNf><SerNf>E</SerNf><SitNf>2</SitNf><MotivoCncNf>Erro</MotivoCncNf>"
      "<DtEmiNf>04/05/2026</DtEmiNf><DtHrGerNf>04/05/2026 09:15:00</DtHrGerNf><DtEmiRps>03/05/2026</DtEmiRps>"
      "<NumRps>15</NumRps><SerRps>A1</SerRps><CodVernf>ABC</CodVernf><TipoTribPre>SN</TipoTribPre>"
      "<DtAdeSN>/  /</DtAdeSN><DiscrSrv>Um\\\\Dois</DiscrSrv><CodSrv>0107</CodSrv><VlNFS>100,00</VlNFS>"
      "<VlIssRet>2,00</VlIssRet><VlBasCalc>100,00</VlBasCalc><AlqIss>2,00</AlqIss><VlIss>2,00</VlIss>"
      "<CpfCnpjTom>11444777000161</CpfCnpjTom><RazSocTom>Cliente &amp; Filhos</RazSocTom><Reg30><Reg30Item>"
      "<TributoSigla>PIS</TributoSigla><TributoAliquota>0,65</TributoAliquota><TributoValor>0,65</TributoValor>"
      "</Reg30Item><Reg30Item><TributoSigla>ISS</TributoSigla><TributoValor>9,00</TributoValor></Reg30Item>"
      "<Reg30Item><TributoSigla>IR</TributoSigla><TributoAliquota>1,50</TributoAliquota><TributoValor>1,50"
      "</TributoValor></Reg30Item></Reg30></Reg20Item></Reg20>";
  const TNFSe n = u.Ler(nfse);
  EXPECT_EQ(n.Numero, "77");
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDate(2026, 5, 4));
  EXPECT_EQ(n.Competencia, n.DataEmissao);
  EXPECT_EQ(n.DataEmissaoRps, dfe::EncodeDate(2026, 5, 3));
  EXPECT_EQ(n.dhRecebimento, dfe::EncodeDateTime(2026, 5, 4, 9, 15, 0));
  EXPECT_EQ(n.InfID.ID, "15A1");
  EXPECT_EQ(n.OptanteSimplesNacional, snSim);
  EXPECT_EQ(n.DataOptanteSimplesNacional, 0);
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\nDois");
  // The net value: the withheld ISS taken off, and no ISS of its own.
  EXPECT_EQ(n.Servico.Valores.ValorServicos, Currency::FromInt(98));
  EXPECT_EQ(n.ValoresNfse.ValorLiquidoNfse, Currency::FromInt(98));
  EXPECT_EQ(n.Servico.Valores.IssRetido, stRetencao);
  EXPECT_EQ(n.Servico.Valores.ValorIss, Currency());
  EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente & Filhos");
  EXPECT_EQ(n.Servico.Valores.AliquotaPis, 0.65);
  EXPECT_EQ(n.Servico.Valores.RetencoesFederais, Currency::FromDouble(2.15));

  std::string semRetencao = nfse;
  qv::text::TrocaTodos(semRetencao, "<VlIssRet>2,00</VlIssRet>", "<VlIssRet>0,00</VlIssRet>");
  qv::text::TrocaTodos(semRetencao, "<SitNf>2</SitNf>", "<SitNf>1</SitNf>");
  const TNFSe s = u.Ler(semRetencao);
  EXPECT_EQ(s.SituacaoNfse, snNormal);
  EXPECT_EQ(s.Servico.Valores.ValorServicos, Currency::FromInt(100));
  EXPECT_EQ(s.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(s.Servico.Valores.ValorIss, Currency::FromInt(2));

  // The writer's RPS reads back as an RPS: the marker back to line breaks, the place and the extra e-mails.
  TNFSe rps = NotaConam();
  rps.LogradouLocalPrestacaoServico = llpPrestador;
  rps.email.New().emailCC = "a@x.test";
  rps.Servico.Valores.AliquotaCofins = 3;
  rps.Servico.Valores.ValorCofins = Currency::FromInt(30);
  const TNFSe l = u.Ler(u.Escrever(rps).first);
  EXPECT_EQ(l.IdentificacaoRps.Numero, "15");
  EXPECT_EQ(l.IdentificacaoRps.Tipo, trRPS);
  EXPECT_EQ(l.DataEmissaoRps, dfe::EncodeDate(2026, 5, 3));
  EXPECT_EQ(l.Servico.Discriminacao, "Suporte\r\nInstalacao");
  EXPECT_EQ(l.Servico.Valores.ValorServicos, Currency::FromInt(1000));
  EXPECT_EQ(l.Servico.Valores.IssRetido, stNormal);
  EXPECT_EQ(l.Tomador.RazaoSocial, "Cliente & <Filhos>");
  EXPECT_EQ(l.LogradouLocalPrestacaoServico, llpPrestador);
  EXPECT_EQ(l.Prestador.Endereco.xMunicipio, "SANTA BARBARA D OESTE");
  ASSERT_EQ(l.email.Count(), 1);
  EXPECT_EQ(l.email[0].emailCC, "a@x.test");
  EXPECT_EQ(l.Servico.Valores.RetencoesFederais, Currency::FromInt(30));
}

TEST(ValoresConam, BatchAmountsHaveNoIntegerDigitBelowOne) {
  EXPECT_EQ(TNFSeProviderConam::ValorConam(0.5, ','), ",50");
  EXPECT_EQ(TNFSeProviderConam::ValorConam(0, ','), ",00");
  EXPECT_EQ(TNFSeProviderConam::ValorConam(12.5, ','), "12,50");
  EXPECT_EQ(TNFSeProviderConam::ValorConam(1234.567, '.'), "1234.57");
  EXPECT_EQ(TNFSeProviderConam::ValorConam(-0.5, ','), "-,50");
}

// ---- The service ------------------------------------------------------------------------------------------

class ConamHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-conam");
    const std::string s =
        "estilo=soap11\ncertificado=0\nconam=1\nusuario=ana&co\nsenha=" + kSenha + "\nesquemas=" + kEsquemas + "\n";
    std::string ini;
    for (const char* seg : {"sp.bebedouro", "sp.mococa", "sp.poa"}) ini += "[" + Caminho(seg) + "]\n" + s;
    ini += "[" + Caminho("sp.itapeva") + "]\ndesfecho=rejeicao\ncodigo=E155\nmensagem=Aliquota & base invalidas\n" + s;
    ini += "[" + Caminho("sp.caieiras") + "]\ndesfecho=rejeicao\ncodigo=ok\nmensagem=Processado\n" + s;
    ini += "[" + Caminho("sp.taquaritinga") + "]\nprocessamento.conam=1\n" + s;
    servico.Iniciar(*pasta, 9340, {{"municipio.ini", ini}});
  }
  static std::string Caminho(const std::string& segmento) { return "/" + segmento + "/webservice/aws_nfe.aspx"; }
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& segmento) {
    const std::string url = Base() + Caminho(segmento);
    const std::string reg = "[" + std::to_string(municipio) + "]\r\nNome=Cidade\r\nUF=SP\r\nProvedor=Conam\r\n"
                            "ProRecepcionar=" + url + "\r\nHomRecepcionar=" + url + "\r\n";
    nfsex_teste::PrepararNoServico(c, Registro(reg), municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11222333000181";
      conf.Geral().Emitente.WSUser = "ana&co";
      conf.Geral().Emitente.WSSenha = kSenha;
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
};

TEST_F(ConamHttps, BatchQueriedByItsProtocolThenLinkedAndCancelled) {
  TMotorNFSeX c;
  Preparar(c, 9100340, "sp.bebedouro");
  EXPECT_EQ(c.Provider()->ConfigGeral().ModoEnvio, meLoteAssincrono);
  // Three notes of the 3rd, the 1st and the 10th of May, worth 0.5 in all; the first in the Simples Nacional.
  const int dias[] = {3, 1, 10};
  for (int i = 0; i < 3; ++i) {
    TNFSe n = NotaConam(std::to_string(15 + i));
    n.DataEmissao = dfe::EncodeDateTime(2026, 5, dias[i], 9, 0, 0);
    n.DataEmissaoRps = dfe::EncodeDate(2026, 4, 20);
    n.Servico.Valores.ValorServicos = Currency::FromDouble(i == 2 ? 0.1 : 0.2);
    n.Servico.Valores.AliquotaPis = i == 1 ? 0 : 0.65;
    n.Servico.Valores.ValorPis = Currency::FromDouble(0.01);
    n.OptanteSimplesNacional = i == 0 ? snSim : snNao;
    n.DataOptanteSimplesNacional = dfe::EncodeDate(2020, 1, 2);
    n.Servico.Valores.AliquotaSN = 4;
    c.NotasFiscais().New().NFSe() = n;
  }
  c.Emitir("1", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "1001");
  // "Arquivo Aceito" is the system's word of acceptance: an alert, no error.
  ASSERT_EQ(e.Alertas.Count(), 1);
  EXPECT_EQ(e.Alertas[0].Codigo, "Arquivo Aceito");
  EXPECT_THAT(e.ArquivoEnvio,
              HasSubstr("<Sdt_processarpsin><Login><CodigoUsuario>ana&amp;co</CodigoUsuario><CodigoContribuinte>"
                        "s3nh&amp;&lt;a</CodigoContribuinte></Login><SDTRPS><Ano>2026</Ano><Mes>05</Mes><CPFCNPJ>"
                        "11222333000181</CPFCNPJ><DTIni>01/05/2026</DTIni><DTFin>10/05/2026</DTFin><TipoTrib>4"
                        "</TipoTrib><DtAdeSN>02/01/2020</DtAdeSN><AlqIssSN_IP>4,00</AlqIssSN_IP><Versao>2.00</Versao>"
                        "<Reg20><Reg20Item><TipoNFS>RPS</TipoNFS>"));
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("</Reg20Item></Reg20><Reg90><QtdRegNormal>3</QtdRegNormal><ValorNFS>,50"
                                        "</ValorNFS><ValorISS>75,00</ValorISS><ValorDed>,00</ValorDed><ValorIssRetTom>"
                                        ",00</ValorIssRetTom><QtdReg30>2</QtdReg30><ValorTributos>,03</ValorTributos>"
                                        "</Reg90></SDTRPS></Sdt_processarpsin>"));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_GE(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[0].acao, HasSubstr("NFeaction/AWS_NFE.PROCESSARPS"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:nfe=\"NFe\""));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<soapenv:Body><nfe:ws_nfe.PROCESSARPS><Sdt_processarpsin>"));

  // The component asked for the protocol's notes: each one stored on its RPS.
  const auto& l = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(l.Sucesso) << Erros(l);
  ASSERT_EQ(l.Resumos.Count(), 3);
  EXPECT_EQ(l.Resumos[2].NumeroNota, "3");
  EXPECT_EQ(l.Resumos[2].CodigoVerificacao, "V3");
  ASSERT_EQ(c.NotasFiscais().Count(), 3u);
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Numero, "2");
  EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<NumNf>2</NumNf>"));
  EXPECT_EQ(c.NotasFiscais()[1].NFSe().Tomador.RazaoSocial, "Cliente & <Filhos>");

  c.ConsultarSituacao("1001");
  const auto& s = c.WebService().ConsultaSituacao;
  ASSERT_TRUE(s.Sucesso) << Erros(s);
  EXPECT_EQ(s.Situacao, "5");
  EXPECT_EQ(s.DescSituacao, "Lote Processado com Sucesso");
  EXPECT_EQ(s.ArquivoEnvio, "<Sdt_consultaprotocoloin><Protocolo>1001</Protocolo><Login><CodigoUsuario>ana&amp;co"
                            "</CodigoUsuario><CodigoContribuinte>s3nh&amp;&lt;a</CodigoContribuinte></Login>"
                            "</Sdt_consultaprotocoloin>");

  TInfConsultaLinkNFSe link;
  link.Competencia = dfe::EncodeDate(2026, 3, 1);
  link.NumeroNFSe = "2";
  link.SerieNFSe = "E";
  link.NumeroRps = 16;
  link.SerieRps = "A1";
  c.ConsultarLinkNFSe(link);
  const auto& k = c.WebService().ConsultaLinkNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_THAT(k.ArquivoEnvio, HasSubstr("<Versao>2.00</Versao></Login><Nota><Competencia_Mes>3</Competencia_Mes>"
                                        "<Competencia_Ano>2026</Competencia_Ano><RPS_Serie>A1</RPS_Serie>"));
  // The first of the two notes, its "&" decoded once.
  EXPECT_EQ(k.Link, "https://conam.example.test/nfe/stubimprimenfe.aspx?2_1&V2");
  EXPECT_THAT(servico.fake->pedidos().back().corpo, HasSubstr("<nfe:Xml_entrada>&lt;SDT_IMPRESSAO_IN&gt;"));
  // A link the service refuses: Sucesso false in its answer, its message the error.
  link.NumeroNFSe = "9";
  c.ConsultarLinkNFSe(link);
  const auto& k2 = c.WebService().ConsultaLinkNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Codigo, "E032");
  EXPECT_TRUE(k2.Link.empty());

  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  canc.SerieNFSe = "E";
  canc.NumeroRps = 16;
  canc.SerieRps = "A1";
  canc.ValorNFSe = Currency::FromDouble(0.2);
  canc.MotCancelamento = "Erro & <digitacao>";
  c.CancelarNFSe(canc);
  const auto& x = c.WebService().CancelaNFSe;
  ASSERT_TRUE(x.Sucesso) << Erros(x);
  EXPECT_EQ(x.Protocolo, "C2");
  EXPECT_THAT(x.ArquivoEnvio, HasSubstr("<ValorNota>.20</ValorNota><MotivoCancelamento>Erro &amp; &lt;digitacao&gt;"
                                        "</MotivoCancelamento><PodeCancelarGuia>S</PodeCancelarGuia>"));
  c.CancelarNFSe(canc);
  const auto& x2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(x2.Sucesso);
  ASSERT_EQ(x2.Erros.Count(), 1) << Erros(x2);
  EXPECT_EQ(x2.Erros[0].Codigo, "E044");
  EXPECT_EQ(x2.Erros[0].Descricao, "Nota ja cancelada");

  auto conam = servico.fake->servicoConam(Caminho("sp.bebedouro"));
  ASSERT_NE(conam, nullptr);
  // The values holding "&" and "<" reached the service as the user typed them.
  const auto valores = conam->Valores();
  ASSERT_EQ(valores.size(), 7u);
  EXPECT_EQ(valores[0], "Cliente & <Filhos>");
  EXPECT_EQ(valores[1], "Suporte\\\\Instalacao");
  EXPECT_EQ(valores[6], "Erro & <digitacao>");
  EXPECT_THAT(conam->Eventos(),
              ElementsAre("lote 1001 3", "recusa Nota 9 nao encontrada", "cancela 2", "recusa Nota ja cancelada"));
}

TEST_F(ConamHttps, EachMunicipalityItsOwnServiceAndTheCancellationsPoint) {
  TMotorNFSeX c;
  Preparar(c, 9100341, "sp.mococa");
  TNFSe n = NotaConam();
  n.Servico.Valores.ValorServicos = Currency::FromDouble(12.5);
  n.Servico.ExigibilidadeISS = exiISSFixo;
  c.NotasFiscais().New().NFSe() = n;
  c.Emitir("1", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // A fixed ISS outside the Simples Nacional names no regime at all.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("</DTFin><Versao>2.00</Versao>"));
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<ValorNFS>12,50</ValorNFS>"));
  EXPECT_EQ(e.Protocolo, "1001");
  // The other municipality's service never saw this protocol.
  TMotorNFSeX outra;
  Preparar(outra, 9100342, "sp.poa");
  outra.ConsultarSituacao("1001");
  const auto& s = outra.WebService().ConsultaSituacao;
  EXPECT_FALSE(s.Sucesso);
  ASSERT_EQ(s.Erros.Count(), 1) << Erros(s);
  EXPECT_EQ(s.Erros[0].Codigo, "E020");
  EXPECT_EQ(s.DescSituacao, "Aguardando Processamento");

  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  canc.SerieNFSe = "E";
  canc.NumeroRps = 15;
  canc.SerieRps = "A1";
  canc.ValorNFSe = Currency::FromDouble(12.5);
  canc.MotCancelamento = "Duplicada";
  c.CancelarNFSe(canc);
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  EXPECT_THAT(c.WebService().CancelaNFSe.ArquivoEnvio, HasSubstr("<ValorNota>12.50</ValorNota>"));
}

TEST_F(ConamHttps, RefusalsByTheSystemsCodesAndWhatIsMissing) {
  struct Caso {
    const char* segmento;
    int municipio;
    const char* codigo;
    const char* descricao;
  };
  // A scripted refusal, and an Id "ok" in lower case: only "OK" and "EXITO" say nothing.
  for (const Caso& k : {Caso{"sp.itapeva", 9100343, "E155", "Aliquota & base invalidas"},
                        Caso{"sp.caieiras", 9100344, "ok", "Processado"}}) {
    SCOPED_TRACE(k.segmento);
    TMotorNFSeX c;
    Preparar(c, k.municipio, k.segmento);
    c.NotasFiscais().New().NFSe() = NotaConam();
    c.Emitir("1", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, k.codigo);
    EXPECT_EQ(e.Erros[0].Descricao, k.descricao);
    EXPECT_EQ(e.Alertas.Count(), 0);
    EXPECT_TRUE(e.Protocolo.empty());
  }
  servico.fake->esquece();
  {  // what is missing sends nothing
    TMotorNFSeX c;
    Preparar(c, 9100345, "sp.bebedouro");
    c.Configuracoes().Geral().Emitente.WSUser.clear();
    c.NotasFiscais().New().NFSe() = NotaConam();
    c.Emitir("1", meLoteAssincrono);
    ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "X119");
    c.Configuracoes().Geral().Emitente.WSUser = "ana&co";
    c.Configuracoes().Geral().Emitente.WSSenha.clear();
    c.ConsultarSituacao("1001");
    ASSERT_EQ(c.WebService().ConsultaSituacao.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaSituacao.Erros[0].Codigo, "X120");
    c.Configuracoes().Geral().Emitente.WSSenha = kSenha;
    c.ConsultarLoteRps("", "");
    ASSERT_EQ(c.WebService().ConsultaLoteRps.Erros.Count(), 1);
    EXPECT_EQ(c.WebService().ConsultaLoteRps.Erros[0].Codigo, "X101");
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = "1";
    c.ConsultarLinkNFSe(link);
    EXPECT_EQ(c.WebService().ConsultaLinkNFSe.Erros[0].Codigo, "X131");
    TInfCancelamento canc;
    canc.NumeroNFSe = "1";
    canc.SerieNFSe = "E";
    canc.NumeroRps = 15;
    canc.SerieRps = "A1";
    c.CancelarNFSe(canc);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X113");
    canc.ValorNFSe = Currency::FromInt(1);
    c.CancelarNFSe(canc);
    EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
}

// A batch still in processing: its notes come as an empty list, which says no note was returned and stores
// nothing; a reply with no list at all (an unknown protocol) brings only the service's own message.
TEST_F(ConamHttps, EmptyNoteListIsNoNoteReturned) {
  TMotorNFSeX c;
  Preparar(c, 9100411, "sp.taquaritinga");
  c.NotasFiscais().New().NFSe() = NotaConam();
  c.Emitir("1", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  const std::string protocolo = e.Protocolo;
  c.ConsultarSituacao(protocolo);
  EXPECT_EQ(c.WebService().ConsultaSituacao.DescSituacao, "Em Processamento");

  c.ConsultarLoteRps(protocolo);
  const auto& l = c.WebService().ConsultaLoteRps;
  EXPECT_FALSE(l.Sucesso);
  ASSERT_EQ(l.Erros.Count(), 1) << Erros(l);
  EXPECT_EQ(l.Erros[0].Codigo, "X203");
  EXPECT_EQ(l.Erros[0].Descricao, "Não foi retornado nenhuma NFSe.");
  EXPECT_EQ(l.Resumos.Count(), 0);
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_TRUE(c.NotasFiscais()[0].NFSe().Numero.empty());
  EXPECT_TRUE(c.NotasFiscais()[0].XmlNfse().empty());

  c.ConsultarLoteRps("9999");
  const auto& d = c.WebService().ConsultaLoteRps;
  EXPECT_FALSE(d.Sucesso);
  ASSERT_EQ(d.Erros.Count(), 1) << Erros(d);
  EXPECT_EQ(d.Erros[0].Codigo, "E020");
  EXPECT_EQ(d.Resumos.Count(), 0);
}

TEST_F(ConamHttps, NoSavedFileHoldsThePassword) {
  TMotorNFSeX c;
  Preparar(c, 9100346, "sp.poa");
  const std::string salvos = SalvarTudo(c, "salvos");
  c.NotasFiscais().New().NFSe() = NotaConam();
  c.Emitir("1", meLoteAssincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  c.ConsultarSituacao(c.WebService().Emite.Protocolo);
  int arquivos = 0;
  const auto comSenha = proprio_teste::SalvosCom(salvos, "s3nh", arquivos);
  EXPECT_TRUE(comSenha.empty()) << comSenha.front();
  EXPECT_GT(arquivos, 0);
}

}  // namespace conam_teste
