// CTA: the RPS of fixed groups with five service items written from its tables and its security keys; then
// on HTTPS against the local service: a batch posted as the one part of a multipart form with its key, the
// system's sentence as an error, a note cancelled and stored as the service returns it.
#include "nfse/provider/proprio/UnidadesProprias.h"
#include "nfse/provider/proprio/CTA.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeCTA.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace cta_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/CTA";

TNFSe NotaCta(const std::string& rps = "15") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.Competencia = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.TipoTributacaoRPS = ttTribnoMun;
  n.OutrasInformacoes = "Obra & <reforma>";
  auto& s = n.Servico;
  s.ItemListaServico = "1401";
  s.CodigoCnae = "9511-8/00";
  s.Valores.IssRetido = stNormal;
  s.ResponsavelRetencao = rtTomador;
  s.Valores.BaseCalculo = Currency::FromInt(21);
  s.Valores.Aliquota = 2;
  auto& i = s.ItemServico.New();
  i.Descricao = "Conserto";
  i.Quantidade = 2;
  i.ValorUnitario = Currency::FromDouble(10.5);
  auto& t = n.Tomador;
  t.IdentificacaoTomador.Tipo = tpPF;
  t.IdentificacaoTomador.CpfCnpj = "11144477735";
  t.RazaoSocial = "Ana";
  t.Endereco.CodigoMunicipio = "3301900";
  t.Endereco.CodigoPais = 1058;
  t.Endereco.CEP = "24800-000";
  return n;
}

struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    // The system's own taxation code for the note's kind.
    static constexpr TCodigo<TTipoTributacaoRPS> kCodigos[] = {{ttTribnoMun, "0"}};
    prov->Tabelas().TipoTributacaoRPS.Linhas = kCodigos;
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_CTA200 w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  bool Valido(const std::string& rps, std::string& msg) {
    const std::string lote = "<RpsNfse versao=\"2.00\"><ChaveSeguranca>K</ChaveSeguranca><Producao>1</Producao>"
                             "<Prestador><DataEmissao>2026-01-05T10:30:00</DataEmissao><Cnpj>1</Cnpj>"
                             "<InscricaoEstadual></InscricaoEstadual><InscricaoMunicipal></InscricaoMunicipal>"
                             "<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
                             "</Prestador><ListaRps>" + rps + "</ListaRps></RpsNfse>";
    const bool motor = comp.SSL().Validar(lote, kPastaEsquema + "/RpsNfse.xsd", msg);
    EXPECT_EQ(proprio_teste::XmllintAceita(lote, kPastaEsquema + "/RpsNfse.xsd"), motor) << lote;
    return motor;
  }
};

TEST(EscritorCTA, RpsCasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<const char*>;
  const Caso casos[] = {
      {"um item e quatro vazios", {},
       {"<Rps><IdentificacaoRps><Numero>15</Numero><Competencia>2026-01-05T10:30:00</Competencia><TipodeTributacao>0"
        "</TipodeTributacao></IdentificacaoRps><Servico1><QuantidadeDoItem>2</QuantidadeDoItem><DescritivoDoItem>"
        "Conserto</DescritivoDoItem><ValorUnitarioDoItem>10.50</ValorUnitarioDoItem><ValorTotalDoItem>21.00"
        "</ValorTotalDoItem></Servico1><Servico2><QuantidadeDoItem>0</QuantidadeDoItem><DescritivoDoItem>"
        "</DescritivoDoItem><ValorUnitarioDoItem>0.00</ValorUnitarioDoItem>",
        "<Valores><ValorTotalDosServicos>21.00</ValorTotalDosServicos>",
        "<Informacoes><IssRetido>2</IssRetido><ResponsavelRetencao>1</ResponsavelRetencao><ItemListaServico>14.01"
        "</ItemListaServico><ClassificacaoCNAE>9511800</ClassificacaoCNAE>",
        "<Observacoes>Obra &amp; &lt;reforma&gt;</Observacoes><Tomador><Tipo>2</Tipo><CpfCnpj>11144477735</CpfCnpj>",
        "<RazaoSocial>Ana</RazaoSocial></Tomador><Endereco>", "<CodigoPais>1058</CodigoPais><Cep>24800000</Cep>",
        "<Servico5>"},
       {"<Servico6>"},
       "Nenhum valor informado"},
      {"sete itens", [](TNFSe& n) {
         for (int k = 0; k < 6; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {"<ValorTotalDosServicos>105.00</ValorTotalDosServicos>"}, {"<Servico6>"},
       "Número de ocorrências maior que o máximo permitido - Máximo 5"},
      {"quantidade fracionada", [](TNFSe& n) { n.Servico.ItemServico[0].Quantidade = 1.5; },
       {"<QuantidadeDoItem>0</QuantidadeDoItem>", "<ValorTotalDoItem>15.75</ValorTotalDoItem>"}},
      {"tomador nao identificado sem nome e pais zero", [](TNFSe& n) {
         n.Tomador.IdentificacaoTomador.Tipo = tpPFNaoIdentificada;
         n.Tomador.RazaoSocial.clear();
         n.Tomador.Endereco.CodigoPais = 0;
       },
       {"<Tomador><Tipo></Tipo>", "<CodigoPais>0000</CodigoPais>"}, {"<RazaoSocial>"}},
      {"sem retencao e prestador responsavel", [](TNFSe& n) {
         n.Servico.Valores.IssRetido = stNenhum;
         n.Servico.ResponsavelRetencao = rtPrestador;
       },
       {"<IssRetido></IssRetido><ResponsavelRetencao></ResponsavelRetencao>"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaCta();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) {
      EXPECT_THAT(alertas, HasSubstr(c.alerta));
    }
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg << "\n" << xml;
  }
}

TEST(ChavesCTA, SecurityKeysOfTheMomentAndTaxationCodes) {
  const std::string lote = TNFSeProviderCTA200::ChaveSegurancaLote("11222333000181", "K1", "2026-01-05T10:30:00");
  EXPECT_EQ(lote.size(), 88u);
  EXPECT_EQ(lote, TNFSeProviderCTA200::ChaveSegurancaLote("11222333000181", "K1", "2026-01-05T10:30:00"));
  EXPECT_NE(lote, TNFSeProviderCTA200::ChaveSegurancaLote("11222333000181", "K1", "2026-01-05T10:30:01"));
  EXPECT_EQ(TNFSeProviderCTA200::ChaveSegurancaCancelamento("11222333000181", "K1", "2026-01-05T10:30:00").size(),
            28u);
  proprias::RegistrarUnidadesProprias();
  TMotorNFSeX c;
  const std::string registro = ssltest::PastaTemp() + "/cta-codigos.ini";
  ssltest::GravarArquivo(registro, "[9100226]\r\nNome=Cidade\r\nUF=RJ\r\nProvedor=CTA\r\nVersao=2.00\r\n");
  nfsex_teste::PrepararNoServico(c, registro, 9100226, [](TConfiguracoesNFSe&) {});
  ASSERT_NE(c.Provider(), nullptr);
  auto& p = *c.Provider();
  bool ok = false;
  EXPECT_EQ(p.StrToTipoTributacaoRPS(ok, "2"), ttTribforaMunImune);
  EXPECT_TRUE(ok);
  EXPECT_EQ(p.StrToTipoTributacaoRPS(ok, "3"), ttTribforaMunSuspensa);
  EXPECT_EQ(p.StrToTipoTributacaoRPS(ok, "9"), ttTribnoMun);
  EXPECT_FALSE(ok);
  EXPECT_EQ(p.TipoTributacaoRPSToStr(ttSimplesNacional), "4");
}

// ---- The service ------------------------------------------------------------------------------------------

class CTAHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-cta");
    const std::string cta = "estilo=multipart\ncertificado=0\ncta=1\nusuario=11222333000181\nsenha=CHAVE-CTA\nesquemas=" +
                            kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9222,
                    {{"municipio.ini", "[/cta/wsnfse/]\n" + cta + "[/texto/wsnfse/]\nctaTexto=1\nmensagem=Servico "
                                       "indisponivel & em manutencao\n" + cta}});
  }
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota) {
    const std::string url = Base() + rota + "/wsnfse/";
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Cidade\r\nUF=RJ\r\nProvedor=CTA\r\n"
                                     "Versao=2.00\r\nProRecepcionar=" + url + "\r\nHomRecepcionar=" + url + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11222333000181";
      conf.Geral().Emitente.InscMun = "123";
      conf.Geral().Emitente.WSChaveAcesso = "CHAVE-CTA";
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
    c.NotasFiscais().New().NFSe() = NotaCta("15");
    c.NotasFiscais().New().NFSe() = NotaCta("16");
    c.NotasFiscais()[1].NFSe().IncentivadorCultural = snSim;
  }
};

TEST_F(CTAHttps, BatchPostedAsItsFormThenANoteCancelledAndStored) {
  TMotorNFSeX c;
  Preparar(c, 9100227, "/cta");
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.NumeroRps, "16");
  EXPECT_EQ(e.DescSituacao, "Processado");
  ASSERT_EQ(e.Resumos.Count(), 1);
  EXPECT_THAT(e.ArquivoEnvio, ::testing::StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RpsNfse versao=\"2.00\" "
                                                    "Id=\"42\"><ChaveSeguranca>"));
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<Producao>1</Producao>"));
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2"));
  auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].metodo, "POST");
  ASSERT_EQ(pedidos[0].campos.size(), 1u);
  EXPECT_THAT(pedidos[0].campos.begin()->first, ::testing::EndsWith("-env-lot.xml"));

  TInfCancelamento canc;
  canc.NumeroNFSe = "2";
  canc.MotCancelamento = "Erro & <valor>";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  ASSERT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.NumeroNota, "2");
  EXPECT_EQ(k.Data, dfe::EncodeDateTime(2026, 1, 5, 14, 30, 0));
  EXPECT_EQ(k.Link, "https://nfse.example.test/nota?n=2&c=V2");
  EXPECT_EQ(k.Protocolo, "V2");
  ASSERT_EQ(k.Resumos.Count(), 1);
  // The note of RPS 16 holds the document the service returned.
  EXPECT_THAT(c.NotasFiscais()[1].XmlNfse(), HasSubstr("<numero_nfse>2</numero_nfse>"));
  EXPECT_THAT(k.ArquivoEnvio, HasSubstr("<CancelaNfse versao=\"2.00\" Id=\"2\">"));
  EXPECT_THAT(k.ArquivoEnvio, HasSubstr("<Justificativa>Erro &amp; &lt;valor&gt;</Justificativa>"));
  pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_THAT(pedidos[1].campos.begin()->first, ::testing::EndsWith("-ped-can.xml"));
  // The reason with "&" and "<" was read back by the service as typed.
  EXPECT_THAT(servico.fake->servicoCTA("/cta/wsnfse/")->Eventos(), ElementsAre("lote 2 rps", "cancela 2 Erro & <valor>"));

  c.CancelarNFSe(canc);
  const auto& k2 = c.WebService().CancelaNFSe;
  EXPECT_FALSE(k2.Sucesso);
  ASSERT_EQ(k2.Erros.Count(), 1) << Erros(k2);
  EXPECT_EQ(k2.Erros[0].Descricao, "Nota ja cancelada");
  TInfCancelamento semMotivo;
  semMotivo.NumeroNFSe = "2";
  c.CancelarNFSe(semMotivo);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X110");
}

TEST_F(CTAHttps, PlainSentenceIsOneErrorWithItsText) {
  TMotorNFSeX c;
  Preparar(c, 9100228, "/texto");
  c.Emitir("43", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "");
  EXPECT_EQ(e.Erros[0].Descricao, "Servico indisponivel & em manutencao");
  ASSERT_EQ(e.Resumos.Count(), 1);
  EXPECT_EQ(e.Resumos[0].NumeroRps, "");
}

}  // namespace cta_teste
