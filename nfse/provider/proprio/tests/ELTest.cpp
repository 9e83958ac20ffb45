// EL's own RPS and its session service: the RPS written from its table (valid against the layout's schema),
// then, on HTTPS against the local service, the session opened with the issuer's digits, the batch sent under
// its hash and the session closed; a failed opening sends nothing and reports why; a batch above the limit is
// refused before sending and the session still closed; the note is queried and cancelled.
#include "nfse/provider/proprio/NFSeProviderEL.h"
#include "nfse/provider/proprio/NFSeW_EL.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/core/tests/RetratoConfiguracoes.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "platform/text/Texto.h"
#include "standins/FakeEL.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace el_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/EL/el-nfse.xsd";

TNFSe NotaEL(const std::string& rps = "123") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.IdentificacaoRps.Serie = "A";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Servico.Valores.ValorServicos = Currency::FromInt(100);
  n.Servico.Valores.IssRetido = stNormal;
  n.Servico.CodigoMunicipio = "3201308";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "123";
  n.Prestador.Endereco.CodigoMunicipio = "3201308";
  n.Prestador.Endereco.UF = "ES";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  n.Tomador.Endereco.UF = "ES";
  auto& i = n.Servico.ItemServico.New();
  i.CodLCServ = "01.05";
  i.CodServ = "105";
  i.Quantidade = 1;
  i.Descricao = "Suporte";
  i.Aliquota = 5;
  i.ValorUnitario = Currency::FromInt(100);
  i.ValorISS = Currency::FromInt(5);
  return n;
}

struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  explicit Escrita(const std::string& params = {}) {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    prov->ConfigGeral().Params().SetAsString(params);
    AplicarCodigosEL(*prov);
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_EL w(*prov, n);
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // The RPS as the batch holds it, in the layout's namespace.
  bool Valido(std::string xml, std::string& msg) {
    qv::text::TrocaTodos(xml, "<Rps>", std::string("<Rps xmlns=\"") + kNameSpaceEL + "\">");
    return comp.SSL().Validar(xml, kEsquema, msg);
  }
};

TEST(EscritorEL, CommonRpsWrittenWhole) {
  Escrita e;
  TNFSe n = NotaEL();
  const auto [xml, alertas] = e.Escrever(n);
  EXPECT_EQ(xml,
            "<Rps><Id>00000000000123A</Id><LocalPrestacao>2</LocalPrestacao><IssRetido>1</IssRetido>"
            "<DataEmissao>2026-01-05T10:30:00</DataEmissao><IdentificacaoRps><Numero>123</Numero><Serie>A</Serie>"
            "<Tipo>1</Tipo></IdentificacaoRps><DadosPrestador><IdentificacaoPrestador><CpfCnpj>11222333000181</CpfCnpj>"
            "<IndicacaoCpfCnpj>2</IndicacaoCpfCnpj><InscricaoMunicipal>123</InscricaoMunicipal></IdentificacaoPrestador>"
            "<IncentivadorCultural>2</IncentivadorCultural><OptanteSimplesNacional>2</OptanteSimplesNacional>"
            "<NaturezaOperacao>1</NaturezaOperacao><RegimeEspecialTributacao>0</RegimeEspecialTributacao>"
            "<Endereco><CodigoMunicipio>3201308</CodigoMunicipio><Uf>ES</Uf></Endereco><Contato><Email></Email></Contato>"
            "</DadosPrestador><DadosTomador><IdentificacaoTomador><CpfCnpj>11144477735</CpfCnpj>"
            "<IndicacaoCpfCnpj>1</IndicacaoCpfCnpj></IdentificacaoTomador><Endereco><Uf>ES</Uf></Endereco>"
            "<Contato><Email></Email></Contato></DadosTomador><Servicos><Servico><CodigoServico116>01.05"
            "</CodigoServico116><CodigoServicoMunicipal>105</CodigoServicoMunicipal><Quantidade>1.00</Quantidade>"
            "<Unidade>UN</Unidade><Descricao>Suporte</Descricao><Aliquota>0.0500</Aliquota>"
            "<ValorServico>100.0000</ValorServico><ValorIssqn>5.0000</ValorIssqn></Servico></Servicos>"
            "<Valores><ValorServicos>100.0000</ValorServicos></Valores><Status>1</Status>"
            "<CodigoMunicipioPrestacao>3201308</CodigoMunicipioPrestacao></Rps>");
  EXPECT_EQ(n.InfID.ID, "00000000000123A");
  std::string msg;
  EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  std::string errado = xml;
  qv::text::TrocaTodos(errado, "<LocalPrestacao>2</LocalPrestacao>", "");
  EXPECT_FALSE(e.Valido(errado, msg));
}

TEST(EscritorEL, CasesOfTheLayout) {
  struct Caso {
    const char* nome;
    const char* params;
    std::function<void(TNFSe&)> nota;
    std::vector<const char*> contem, naoContem;
    const char* alerta = nullptr;
  };
  const Caso casos[] = {
      {"id de 17 digitos", "", [](TNFSe& n) { n.IdentificacaoRps.Numero = "12345678901234567"; n.IdentificacaoRps.Serie = "X"; },
       {"<Id>45678901234567X</Id>"}},
      {"substituido", "", [](TNFSe& n) { n.RpsSubstituido.Numero = "77"; n.RpsSubstituido.Serie = "B"; },
       {"<RpsSubstituido><Id>00000000000077B</Id></RpsSubstituido>"}},
      {"fora do municipio", "", [](TNFSe& n) { n.Servico.CodigoMunicipio = "3205309"; }, {"<LocalPrestacao>1</LocalPrestacao>"}},
      {"aliquota em fracao", "", [](TNFSe& n) { n.Servico.ItemServico[0].Aliquota = 0.05; }, {"<Aliquota>0.0500</Aliquota>"}},
      {"aliquota duas casas", "Aliquota2Casas:", {}, {"<Aliquota>0.05</Aliquota>"}},
      {"item sem formatacao", "NaoFormatarItemServico:", {}, {"<CodigoServico116>1.05</CodigoServico116>"}},
      {"intermediario cpf", "", [](TNFSe& n) { n.Intermediario.Identificacao.CpfCnpj = "11144477735"; },
       {"<IntermediarioServico><CpfCnpj>11144477735</CpfCnpj><IndicacaoCpfCnpj>1</IndicacaoCpfCnpj>"}, {},
       "CpfCnpj() - Tamanho menor que o mínimo permitido [11144477735]"},
      {"51 servicos", "",
       [](TNFSe& n) {
         for (int k = 0; k < 50; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "Servico() - Número de ocorrências maior que o máximo permitido - Máximo 50"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e(c.params);
    TNFSe n = NotaEL();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    if (c.alerta) {
      EXPECT_THAT(alertas, HasSubstr(c.alerta));
    }
    std::string msg;
    EXPECT_TRUE(e.Valido(xml, msg)) << msg;
  }
}

// ---- The session service ----------------------------------------------------------------------------------

class ELHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-el");
    const std::string el = "estilo=soap11\ncertificado=0\nel=1\nusuario=11222333000181\nsenha=p&ss<1\nesquemas=" + kEsquema + "\n";
    servico.Iniciar(*pasta, 9128,
                    {{"municipio.ini", "[/el/ok]\n" + el + "[/el/rejeita]\ndesfecho=rejeicao\nmensagem=Aliquota invalida\n" + el +
                                           "[/el/lote]\n" + el + "[/el/seis]\n" + el + "[/el/senha]\n" + el}});
  }
  void Preparar(TMotorNFSeX& c, const std::string& rota, const std::string& senha = "p&ss<1", int notas = 1) {
    const std::string arq =
        Registro("[3201308]\r\nNome=Cariacica\r\nUF=ES\r\nProvedor=EL\r\nHomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, 3201308, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "123";
      conf.Geral().Emitente.WSSenha = senha;
    });
    for (int i = 0; i < notas; ++i) c.NotasFiscais().New().NFSe() = NotaEL(std::to_string(123 + i));
  }
};

TEST_F(ELHttps, BatchGoesUnderTheSessionAndTheNoteIsQueriedAndCancelled) {
  TMotorNFSeX c;
  Preparar(c, "/el/ok");
  c.Emitir("42", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  EXPECT_EQ(e.Protocolo, "PR1");
  EXPECT_THAT(servico.fake->servicoEL("/el/ok")->Eventos(), ElementsAre("abre ABC", "lote ABC", "fecha ABC"));
  const auto pedidos = servico.fake->pedidos();
  // Open, send, close; then the batch query the component makes after an asynchronous send.
  ASSERT_EQ(pedidos.size(), 4u);
  EXPECT_THAT(pedidos[3].corpo, HasSubstr("<numeroProtocolo>PR1</numeroProtocolo>"));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Serie>NFS-e</Serie>"));
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<identificacaoPrestador>11222333000181</identificacaoPrestador>"
                                          "<senha>p&amp;ss&lt;1</senha>"));
  EXPECT_THAT(pedidos[1].corpo, HasSubstr("<hashIdentificador>ABC</hashIdentificador>"));
  EXPECT_THAT(pedidos[1].corpo, HasSubstr("<Id>0000000000042</Id><NumeroLote>42</NumeroLote>"));
  EXPECT_THAT(pedidos[2].corpo, HasSubstr("<el:finalizarSessao"));
  // The batch as it went, held to its reviewed text.
  nfsex_teste::ConferirRetrato(pedidos[1].corpo + "\n", std::string(QV_PROPRIO_DATA) + "/retratos/TNFSeProviderEL-lote.txt");
  // The hash does not outlive its session.
  const auto* p = dynamic_cast<TNFSeProviderEL*>(c.Provider().get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Hash(), "");

  c.ConsultarNFSePorRps("123", "A", "1");
  const auto& r = c.WebService().ConsultaNFSeporRps;
  EXPECT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.NumeroNota, "1");
  TInfCancelamento canc;
  canc.NumeroNFSe = "1";
  c.CancelarNFSe(canc);
  const auto& k = c.WebService().CancelaNFSe;
  EXPECT_TRUE(k.Sucesso) << Erros(k);
  EXPECT_EQ(k.Situacao, "C");
  // The component's query after the cancellation sees it.
  const auto& q = c.WebService().ConsultaNFSe;
  EXPECT_TRUE(q.Sucesso) << Erros(q);
  EXPECT_EQ(q.Situacao, "C");
}

TEST_F(ELHttps, FailuresAroundTheSession) {
  {  // the service's rejection of the batch, the session still closed
    TMotorNFSeX c;
    Preparar(c, "/el/rejeita");
    c.Emitir("7", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
    EXPECT_THAT(servico.fake->servicoEL("/el/rejeita")->Eventos(),
                ElementsAre("abre ABC", "lote ABC", "recusa Aliquota invalida", "fecha ABC"));
  }
  {  // a refused opening: no batch, the opening's message as the emission's error
    TMotorNFSeX c;
    Preparar(c, "/el/senha", "errada");
    c.Emitir("8", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Descricao, "Usuario ou senha invalidos");
    EXPECT_THAT(servico.fake->servicoEL("/el/senha")->Eventos(), ElementsAre("recusa Usuario ou senha invalidos"));
  }
  {  // no password: nothing leaves, the engine's code says why
    servico.fake->esquece();
    TMotorNFSeX c;
    Preparar(c, "/el/lote", "");
    c.Emitir("9", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    ASSERT_EQ(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "X120");
    EXPECT_TRUE(servico.fake->pedidos().empty());
  }
  {  // six RPS: refused before sending, the session opened and closed
    TMotorNFSeX c;
    Preparar(c, "/el/seis", "p&ss<1", 6);
    c.Emitir("10", meLoteAssincrono);
    const auto& e = c.WebService().Emite;
    EXPECT_FALSE(e.Sucesso);
    ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
    EXPECT_EQ(e.Erros[0].Codigo, "X003");
    EXPECT_THAT(servico.fake->servicoEL("/el/seis")->Eventos(), ElementsAre("abre ABC", "fecha ABC"));
  }
}

}  // namespace el_teste
