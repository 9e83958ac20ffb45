// RLZ's older layout and service: the "nota" written from its table (held to its schema by the engine's
// validator and by xmllint) and a returned note read back, and, on HTTPS against the local service, one
// note issued with the issuer's access key (escaped whole inside "params") and stored with its number and
// link, the month's notes listed, and the service's coded refusal read as the error.
#include "nfse/provider/proprio/RLZ.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorBaseDeTeste.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeRLZ.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace rlz_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::HasSubstr;
using ::testing::Not;

// One sample note, NotaRlz, feeds both halves of the suite, and one schema path serves them both.
// The writer cases adjust a copy of the note, write it through Escrita and check fragments, alerts
// and schema validity, while the reader test borrows Escrita's provider to parse a literal answer.
// The HTTPS tests load the same note into a full engine and send it to the local service, whose
// settings also name this schema. There, the route written in the registry decides whether the
// service accepts or refuses.
const std::string kEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/RLZ/rlz-nota.xsd";

// The input is deliberately not in output form. The CNPJ 11.222.333/0001-81 must be written as
// 11222333000181 and the inscription 4.455 as 4455, while the CEP 85800-000 keeps its hyphen. The
// taker's name carries an ampersand and angle brackets to exercise escaping. The note is returned
// by value, so a case can change its own without touching another's.
TNFSe NotaRlz() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "U";
  n.DataEmissao = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Vencimento = dfe::EncodeDate(2026, 2, 5);
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "4.455";
  n.Prestador.Endereco.CEP = "85800-000";
  n.Tomador.RazaoSocial = "Cliente & Filhos <Ltda>";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
  n.Tomador.Endereco.Endereco = "Rua B";
  n.Tomador.Endereco.Bairro = "Centro";
  n.Tomador.Endereco.CEP = "85800-000";
  n.Tomador.Endereco.xMunicipio = "Cascavel";
  n.Tomador.Endereco.UF = "PR";
  auto& i = n.Servico.ItemServico.New();
  i.Quantidade = 1;
  i.Descricao = "Consultoria";
  i.ValorUnitario = Currency::FromInt(300);
  i.ItemListaServico = "17.01";
  i.Aliquota = 3;
  return n;
}

struct Escrita {
  nfsex_base::ComponenteBase comp;
  nfsex_base::ProvedorBaseDeTeste* prov = nullptr;
  Escrita() {
    comp.Configuracoes().Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    prov = &comp.Selecionar();
    // The reader test depends on this separator: with it, "um|dois" in a returned note becomes two
    // lines joined by CR LF.
    prov->ConfigGeral().QuebradeLinha = "|";
  }
  std::pair<std::string, std::string> Escrever(TNFSe& n) {
    TNFSeW_RLZ w(*prov, n);
    // No issuer is configured in this fixture, so the key is given straight to the writer; the
    // HTTPS tests supply theirs through the issuer's WSChaveAcesso instead.
    w.ChaveAcesso = "K-123";
    w.GerarXml();
    return proprio_teste::XmlEAlertas(w);
  }
  // Both validators run even if the first fails, since these are EXPECT checks. xmllint needs a
  // file, hence the temporary copy. Its output is discarded and only the exit status counts, so a
  // machine without xmllint fails here too.
  void Valido(const std::string& xml) {
    std::string msg;
    EXPECT_TRUE(comp.SSL().Validar(xml, kEsquema, msg)) << msg << xml;
    const std::string arq = ssltest::PastaTemp() + "/rlz-" + std::to_string(std::rand()) + ".xml";
    ssltest::GravarArquivo(arq, xml);
    EXPECT_EQ(std::system(("xmllint --noout --schema " + kEsquema + " " + arq + " >/dev/null 2>&1").c_str()), 0) << xml;
  }
};

TEST(EscritorRLZ, CasesOfTheLayout) {
  using Caso = proprio_teste::CasoDeEscrita<std::string>;
  // Each case gives a name, an optional change to the note, the fragments that must appear, those
  // that must not, and optionally an expected alert.
  const Caso casos[] = {
      {"comum", {},
       {"<nota><cpfcnpj>11222333000181</cpfcnpj><inscricao>4455</inscricao><chave>K-123</chave><cep>85800-000</cep>"
        "<data>2026-01-05</data><modelo>Eletronica</modelo><serie>U</serie><vencimento>2026-02-05</vencimento>"
        "<pis>0.00</pis>",
        "<situacao>Emitida</situacao><optante>Nao</optante><servicos><servico><quantidade>1.00</quantidade>"
        "<atividade>Consultoria</atividade><valor>300.00</valor><deducao>0.00</deducao><codigoservico>17.01"
        "</codigoservico><aliquota>3.00</aliquota></servico></servicos>",
        "<tomador><endereco>Rua B</endereco><bairro>Centro</bairro><cep>85800-000</cep><cidade>Cascavel</cidade>"
        "<uf>PR</uf><nome>Cliente &amp; Filhos &lt;Ltda&gt;</nome><cpfcnpj>11444777000161</cpfcnpj></tomador>"},
       {"<fatura>", "<orcamento>", "<numero>", "<email>", "<texto>"}},
      {"simples", [](TNFSe& n) { n.OptanteSimplesNacional = snSim; }, {"<optante>Sim</optante>"}},
      {"onze itens",
       [](TNFSe& n) {
         // The note already has one item, so ten more make eleven, one over the limit of ten that
         // the alert reports.
         for (int k = 0; k < 10; ++k) n.Servico.ItemServico.New() = n.Servico.ItemServico[0];
       },
       {}, {}, "servico() - Número de ocorrências maior que o máximo permitido - Máximo 10"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Escrita e;
    TNFSe n = NotaRlz();
    if (c.nota) c.nota(n);
    const auto [xml, alertas] = e.Escrever(n);
    proprio_teste::ConfereTrechos(xml, c.contem, c.naoContem);
    // Alerts are compared only when a case names one; the schema check below applies to every
    // case, including the one over the limit.
    if (c.alerta) { EXPECT_THAT(alertas, HasSubstr(c.alerta)); }
    e.Valido(xml);
  }
}

TEST(LeitorRLZ, ReturnedNote) {
  Escrita e;
  TNFSe n;
  TNFSeR_RLZ r(*e.prov, n);
  // The link is escaped twice: XML parsing turns &amp;amp; into &amp;, and a second decoding must
  // give the plain & expected below.
  r.Arquivo = "<nota><numero>9</numero><data>2026-01-05</data><serie>U</serie><url>https://x/n?a=1&amp;amp;b=2</url>"
              "<servicos><servico><quantidade>2.00</quantidade><atividade>um|dois</atividade><valor>10.00</valor>"
              "<total>20.00</total></servico></servicos><tomador><nome>C</nome><cpfcnpj>11444777000161</cpfcnpj>"
              "<uf>PR</uf></tomador></nota>";
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(n.Numero, "9");
  EXPECT_EQ(n.Link, "https://x/n?a=1&b=2");
  ASSERT_EQ(n.Servico.ItemServico.Count(), 1);
  EXPECT_EQ(n.Servico.ItemServico[0].Descricao, "um\r\ndois");
  EXPECT_EQ(n.Servico.ItemServico[0].ValorTotal, Currency::FromInt(20));
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.Endereco.UF, "PR");
}

class RLZHttps : public proprio_teste::SuiteProprio {
 public:
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-rlz");
    // Both routes share these settings, and senha must equal the WSChaveAcesso set in Preparar.
    // The trailing newline lets the next section header start on its own line.
    const std::string s = "estilo=soap11\ncertificado=0\nrlz=1\nusuario=11222333000181\nsenha=K&123\nesquemas=" + kEsquema + "\n";
    servico.Iniciar(*pasta, 9273,
                    {{"municipio.ini", "[/rlz/ok]\n" + s + "[/rlz/rejeita]\ndesfecho=rejeicao\ncodigo=14\nmensagem=Aliquota invalida\n" + s}});
  }
  // Writes a one-municipality registry whose service address ends in the chosen route, points the
  // engine at it and loads a single note. Each test passes its own municipality number.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota) {
    const std::string arq = Registro("[" + std::to_string(municipio) + "]\r\nNome=Cascavel\r\nUF=PR\r\nProvedor=RLZ\r\n"
                                     "HomRecepcionar=" + Base() + rota + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.InscMun = "4455";
      conf.Geral().Emitente.WSChaveAcesso = "K&123";
    });
    c.NotasFiscais().New().NFSe() = NotaRlz();
  }
};

TEST_F(RLZHttps, IssuesOneNoteAndListsTheMonth) {
  TMotorNFSeX c;
  Preparar(c, 9100209, "/rlz/ok");
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // The RPS went out as number 15, so the 1 here can only come from the service's answer.
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.Protocolo, "G1");
  EXPECT_EQ(e.CodigoVerificacao, "CV1");
  EXPECT_EQ(e.Link, "https://rlz.example/nota?n=1&cv=CV1");
  const auto pedidos = servico.fake->pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("xmlns:urn=\"urn:server.issqn\""));
  // The note travels as text inside params, so its own markup is escaped once more: K&123 is
  // K&amp;123 in the note and K&amp;amp;123 in the envelope. The service's view below has that
  // outer layer removed.
  EXPECT_THAT(pedidos[0].corpo, HasSubstr("<urn:gravaNotaXML><params>&lt;nota&gt;&lt;cpfcnpj&gt;11222333000181"));
  // The key and the taker's name reach the service as they are.
  const auto msgs = servico.fake->servicoRLZ("/rlz/ok")->Mensagens();
  EXPECT_THAT(msgs[0], HasSubstr("<chave>K&amp;123</chave>"));
  EXPECT_THAT(msgs[0], HasSubstr("<nome>Cliente &amp; Filhos &lt;Ltda&gt;</nome>"));
  // The loaded RPS receives the returned note.
  ASSERT_EQ(c.NotasFiscais().Count(), 1u);
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<numero>1</numero>"));
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().Numero, "1");

  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  // Only the year and month reach the request: 20 January 2026 becomes ano 2026 and mes 1, with no
  // leading zero and no day.
  q.DataInicial = dfe::EncodeDate(2026, 1, 20);
  c.ConsultarNFSeGenerico(q);
  const auto& r = c.WebService().ConsultaNFSe;
  EXPECT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_THAT(servico.fake->servicoRLZ("/rlz/ok")->Mensagens().back(),
              HasSubstr("<notas><ano>2026</ano><mes>1</mes><cpfcnpj>11222333000181</cpfcnpj><inscricao>4455</inscricao>"
                        "<chave>K&amp;123</chave></notas>"));
  // No note was issued in June 2024. The request is still sent, and the empty month comes back as
  // the single error X203.
  q.DataInicial = dfe::EncodeDate(2024, 6, 1);
  c.ConsultarNFSeGenerico(q);
  EXPECT_THAT(servico.fake->servicoRLZ("/rlz/ok")->Mensagens().back(), HasSubstr("<ano>2024</ano><mes>6</mes>"));
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X203");
}

TEST_F(RLZHttps, RefusalsAndMissingInput) {
  TMotorNFSeX c;
  Preparar(c, 9100210, "/rlz/rejeita");
  c.Emitir("1", meUnitario);
  const auto& e = c.WebService().Emite;
  EXPECT_FALSE(e.Sucesso);
  ASSERT_GE(e.Erros.Count(), 1) << Erros(e);
  EXPECT_EQ(e.Erros[0].Codigo, "14");
  EXPECT_EQ(e.Erros[0].Descricao, "Aliquota invalida");
  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  // Forgets the emission's request, so the final check counts only what the query sends. With
  // DataInicial unset, the query must stop with X108 before contacting the service.
  servico.fake->esquece();
  c.ConsultarNFSeGenerico(q);
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X108");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

}  // namespace rlz_teste
