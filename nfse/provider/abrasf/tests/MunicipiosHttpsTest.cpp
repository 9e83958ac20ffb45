// The two municipalities the program sends to, on HTTPS against the local municipal service with the very
// registry rows and service routes scripts/run starts: São José do Alegre (Futurize, one signed RPS at a
// time) and Serra (SmarAPD 2.04 with "SubVersao:1", the short form), plus SmarAPD test municipalities in
// the long form and in 2.03. The service keeps what it issues, so queries and cancellations are answered
// from it and what it refuses comes back as its own codes.
#include "nfse/provider/abrasf/Unidades.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "standins/FakeAbrasf2.h"
#include "standins/FakeSefaz.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>


namespace municipios_https_teste {

using namespace abrasf2_teste;
using ::testing::HasSubstr;
using ::testing::Not;

std::string Trocado(std::string t, const std::string& de, const std::string& para) {
  for (std::size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size())) t.replace(p, de.size(), para);
  return t;
}

std::string Erros(const TNFSeWebserviceResponse& r) {
  std::string s;
  for (int i = 0; i < r.Erros.Count(); ++i) s += r.Erros[i].Codigo + " " + r.Erros[i].Descricao + "\n";
  return s + r.ArquivoRetorno;
}

class MunicipiosHttps : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    nfse::provider::unidades::RegistrarUnidades();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-municipios");
    // The routes scripts/run serves, then SmarAPD test routes: the long form wants each RPS signed too.
    const std::string rotas = Ler(QV_NFSE_FAKE_DIR "/municipios.ini") +
                              "\n[/smarapd/longa]\nestilo=soap11\nabrasf=2\n"
                              "assinar=LoteRps InfDeclaracaoPrestacaoServico InfPedidoCancelamento\n"
                              "[/smarapd/203]\nestilo=soap11\nabrasf=2\nassinar=LoteRps InfPedidoCancelamento\n";
    servico.Iniciar(*pasta, 9131, {{"municipio.ini", rotas}});
    const std::string base = "https://127.0.0.1:" + std::to_string(servico.porta);
    ssltest::GravarArquivo(
        *pasta + "/servicos.ini",
        Trocado(Ler(QV_NFSE_FAKE_DIR "/servicos.ini"), "{porta}", std::to_string(servico.porta)) +
            "[9000040]\nNome=Longa\nUF=ES\nProvedor=SmarAPD\nVersao=2.04\nHomRecepcionar=" + base + "/smarapd/longa\n"
            "[9000041]\nNome=Dois\nUF=ES\nProvedor=SmarAPD\nVersao=2.04\nParams=SubVersao:2\nHomRecepcionar=" + base +
            "/smarapd/203\n"
            "[9000042]\nNome=Tres\nUF=ES\nProvedor=SmarAPD\nVersao=2.03\nHomRecepcionar=" + base + "/smarapd/203\n");
  }
  static void TearDownTestSuite() {
    servico.Parar();
    delete pasta;
  }

  // A component of the municipality with one note whose RPS has that number.
  static void Preparar(TMotorNFSeX& c, int municipio, const std::string& rps = "15") {
    nfsex_teste::PrepararNoServico(c, *pasta + "/servicos.ini", municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.InscMun = "12345";
    });
    NovaNota(c, rps);
  }
  static void NovaNota(TMotorNFSeX& c, const std::string& rps) {
    c.NotasFiscais().Clear();
    TNFSe n = NotaBase();
    n.IdentificacaoRps.Numero = rps;
    c.NotasFiscais().New().NFSe() = n;
  }
  // The requests the service got on that path for the RPS of that number.
  static std::vector<qvfakes::FakeNFSe::Pedido> PedidosDoRps(const std::string& caminho, const std::string& rps) {
    std::vector<qvfakes::FakeNFSe::Pedido> r;
    for (const auto& p : servico.fake->pedidos())
      if (p.caminho == caminho && p.mensagem.find("<Numero>" + rps + "</Numero>") != std::string::npos) r.push_back(p);
    return r;
  }
  // An issue the service answered with a note, the note stored where the RPS was.
  static void EmitidaComNota(TMotorNFSeX& c, const std::string& lote, TmodoEnvio modo) {
    c.Emitir(lote, modo);
    const auto& e = c.WebService().Emite;
    ASSERT_TRUE(e.Sucesso) << Erros(e);
    ASSERT_FALSE(e.NumeroNota.empty());
    EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + e.NumeroNota + "</Numero>"));
  }
  // The signed groups of the request's message, as the service checked them.
  static std::vector<std::pair<std::string, bool>> Assinaturas(const qvfakes::FakeNFSe::Pedido& p) {
    return qvfakes::FakeSefaz::assinaturas(p.mensagem);
  }

  static std::string* pasta;
  static nfsex_teste::ServicoMunicipal servico;
};
std::string* MunicipiosHttps::pasta = nullptr;
nfsex_teste::ServicoMunicipal MunicipiosHttps::servico;

using Grupos = std::vector<std::pair<std::string, bool>>;

TEST_F(MunicipiosHttps, SaoJoseDoAlegreIssuesQueriesAndCancelsOneNote) {
  TMotorNFSeX c;
  Preparar(c, 3163201, "101");
  ASSERT_NO_FATAL_FAILURE(EmitidaComNota(c, "1", meUnitario));
  const auto& e = c.WebService().Emite;
  EXPECT_EQ(c.NotasFiscais()[0].NFSe().CodigoVerificacao, e.CodigoVerificacao);
  const std::string nota = e.NumeroNota;

  c.ConsultarNFSePorRps("101", "A", "1");
  const auto& rr = c.WebService().ConsultaNFSeporRps;
  ASSERT_TRUE(rr.Sucesso) << Erros(rr);
  EXPECT_EQ(rr.NumeroNota, nota);

  TInfCancelamento canc;
  canc.NumeroNFSe = nota;
  canc.CodCancelamento = "2";
  c.CancelarNFSe(canc);
  const auto& rc = c.WebService().CancelaNFSe;
  ASSERT_TRUE(rc.Sucesso) << Erros(rc);
  EXPECT_EQ(rc.RetCancelamento->Situacao, "Cancelado");
  EXPECT_EQ(rc.RetCancelamento->Pedido.IdentificacaoNfse.Numero, nota);

  const auto meus = PedidosDoRps("/webservice/homo", "101");
  ASSERT_GE(meus.size(), 2u);
  EXPECT_EQ(meus[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_FALSE(meus[0].comCertificado);
  EXPECT_THAT(meus[0].corpo, HasSubstr("<nfse:GerarNfseRequest><nfseCabecMsg>&lt;cabecalho"));
  EXPECT_THAT(meus[0].campos.at("cabecalho"), HasSubstr("<versaoDados>2.02</versaoDados>"));
  EXPECT_EQ(Assinaturas(meus[0]), (Grupos{{"InfDeclaracaoPrestacaoServico", true}}));
  EXPECT_EQ(meus[1].acao, "http://nfse.abrasf.org.br/ConsultarNfsePorRps");

  // The signed RPS with its value changed, and without its signature: refused before anything is issued.
  qvfakes::ServicoAbrasf2 mesmo({"InfDeclaracaoPrestacaoServico"});
  const std::string alterado = Trocado(meus[0].mensagem, "<ValorServicos>1000.00<", "<ValorServicos>1.00<");
  ASSERT_NE(alterado, meus[0].mensagem);
  EXPECT_THAT(mesmo.Atende(alterado, false), HasSubstr("<Codigo>E160</Codigo>"));
  const std::string semAssinatura =
      meus[0].mensagem.substr(0, meus[0].mensagem.find("<Signature ")) + "</Rps></GerarNfseEnvio>";
  EXPECT_THAT(mesmo.Atende(semAssinatura, false), HasSubstr("<Codigo>E161</Codigo>"));

  // The same RPS again, and the cancelled note once more: the service's codes, no success.
  NovaNota(c, "101");
  c.Emitir("2", meUnitario);
  ASSERT_GE(c.WebService().Emite.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "E10");
  EXPECT_FALSE(c.WebService().Emite.Sucesso);
  c.CancelarNFSe(canc);
  ASSERT_GE(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "E79");
  EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
}

TEST_F(MunicipiosHttps, SerraSendsTheShortFormSynchronousBatch) {
  TMotorNFSeX c;
  Preparar(c, 3205002, "201");
  ASSERT_NO_FATAL_FAILURE(EmitidaComNota(c, "7", meLoteSincrono));
  EXPECT_FALSE(c.WebService().Emite.Protocolo.empty());
  const auto meus = PedidosDoRps("/tbserra/services/Abrasf24", "201");
  ASSERT_EQ(meus.size(), 1u);
  const auto& pedido = meus[0];
  EXPECT_EQ(pedido.acao, "");
  EXPECT_TRUE(pedido.comCertificado);
  EXPECT_THAT(pedido.corpo, HasSubstr("<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[<EnviarLoteRpsSincronoEnvio"));
  EXPECT_THAT(pedido.corpo, Not(HasSubstr("nfseCabecMsg")));
  EXPECT_THAT(pedido.mensagem, HasSubstr("<TomadorServico>"));
  // The batch signed over its whole document (no URI), the RPS inside it not.
  EXPECT_EQ(Assinaturas(pedido), (Grupos{{"LoteRps", true}}));
  EXPECT_THAT(pedido.mensagem, HasSubstr("<Reference URI=\"\">"));
}

TEST_F(MunicipiosHttps, SerraBatchAnsweredWithAProtocolIsProcessedByItsQueries) {
  TMotorNFSeX c;
  Preparar(c, 3205002, "301");
  c.Emitir("8", meLoteAssincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  ASSERT_FALSE(e.Protocolo.empty());
  EXPECT_EQ(c.NotasFiscais()[0].XmlNfse(), "");
  const std::string protocolo = e.Protocolo;

  // The component's own query after sending finds the batch received, not yet processed; the next one
  // finds it processed with its note.
  EXPECT_EQ(c.WebService().ConsultaLoteRps.Situacao, "2");
  EXPECT_FALSE(c.WebService().ConsultaLoteRps.Sucesso);
  c.ConsultarLoteRps(protocolo, "8");
  const auto& r = c.WebService().ConsultaLoteRps;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_EQ(r.Situacao, "4");
  ASSERT_FALSE(r.NumeroNota.empty());
  EXPECT_THAT(c.NotasFiscais()[0].XmlNfse(), HasSubstr("<Numero>" + r.NumeroNota + "</Numero>"));

  // Cancelled with the request signed over its whole document, as the service checks it.
  TInfCancelamento canc;
  canc.NumeroNFSe = r.NumeroNota;
  canc.CodCancelamento = "1";
  c.CancelarNFSe(canc);
  ASSERT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  EXPECT_EQ(c.WebService().CancelaNFSe.RetCancelamento->Situacao, "Cancelado");

  // A batch with that RPS again is received, then processed with error, naming the RPS.
  NovaNota(c, "301");
  c.Emitir("9", meLoteAssincrono);
  ASSERT_FALSE(c.WebService().Emite.Protocolo.empty());
  c.ConsultarLoteRps(c.WebService().Emite.Protocolo, "9");
  const auto& erro = c.WebService().ConsultaLoteRps;
  EXPECT_EQ(erro.Situacao, "3");
  ASSERT_GE(erro.Erros.Count(), 1);
  EXPECT_EQ(erro.Erros[0].Codigo, "E10");
  EXPECT_THAT(erro.Erros[0].Descricao, HasSubstr("Numero: 301"));
  EXPECT_FALSE(erro.Sucesso);

  // A protocol the service never gave, and one of another provider, are not found.
  TMotorNFSeX outro;
  Preparar(outro, 3205002, "302");
  outro.Configuracoes().Geral().Emitente.CNPJ = "11444777000161";
  for (auto& [quem, prot] : std::vector<std::pair<TMotorNFSeX*, std::string>>{{&c, "999999"}, {&outro, protocolo}}) {
    quem->ConsultarLoteRps(prot, "8");
    const auto& x = quem->WebService().ConsultaLoteRps;
    ASSERT_GE(x.Erros.Count(), 1) << prot;
    EXPECT_EQ(x.Erros[0].Codigo, "E86") << prot;
    EXPECT_FALSE(x.Sucesso);
  }
}

TEST_F(MunicipiosHttps, SaoJoseDoAlegreReplacesANoteAndFindsBothByRange) {
  TMotorNFSeX c;
  Preparar(c, 3163201, "351");
  ASSERT_NO_FATAL_FAILURE(EmitidaComNota(c, "11", meUnitario));
  const std::string antiga = c.WebService().Emite.NumeroNota;

  NovaNota(c, "352");
  c.SubstituirNFSe(antiga, "", "2", "Valor errado");
  const auto& s = c.WebService().SubstituiNFSe;
  ASSERT_TRUE(s.Sucesso) << Erros(s);
  EXPECT_EQ(s.NumNotaSubstituida, antiga);
  ASSERT_FALSE(s.NumNotaSubstituidora.empty());
  EXPECT_NE(s.NumNotaSubstituidora, antiga);

  // Both notes by range, the replaced one cancelled and naming its replacement; a replaced note is not
  // replaced again.
  c.ConsultarNFSePorFaixa(antiga, s.NumNotaSubstituidora);
  const auto& f = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(f.Sucesso) << Erros(f);
  EXPECT_THAT(f.ArquivoRetorno, HasSubstr("<Numero>" + antiga + "</Numero>"));
  EXPECT_THAT(f.ArquivoRetorno, HasSubstr("<Numero>" + s.NumNotaSubstituidora + "</Numero>"));
  EXPECT_THAT(f.ArquivoRetorno, HasSubstr("<NfseSubstituidora>" + s.NumNotaSubstituidora + "</NfseSubstituidora>"));
  NovaNota(c, "353");
  c.SubstituirNFSe(antiga, "", "2", "De novo");
  ASSERT_GE(c.WebService().SubstituiNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().SubstituiNFSe.Erros[0].Codigo, "E79");
  EXPECT_FALSE(c.WebService().SubstituiNFSe.Sucesso);
}

TEST_F(MunicipiosHttps, SmarAPDFormsBySubVersionAndVersion) {
  struct Caso {
    int municipio;
    std::string caminho, corpo, acao;
    Grupos assinaturas;
  };
  const std::vector<Caso> casos = {
      // No sub-version: the escaped pair with its SOAPAction, each RPS signed with its URI, then the batch.
      {9000040, "/smarapd/longa", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>",
       "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
       {{"InfDeclaracaoPrestacaoServico", true}, {"LoteRps", true}}},
      // Sub-version 2: the long form, yet the RPS unsigned.
      {9000041, "/smarapd/203", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>",
       "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono", {{"LoteRps", true}}},
      // 2.03: the short form.
      {9000042, "/smarapd/203", "<nfse:recepcionarLoteRpsSincrono><xml><![CDATA[", "", {{"LoteRps", true}}},
  };
  int rps = 400;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.municipio);
    TMotorNFSeX c;
    const std::string numero = std::to_string(++rps);
    Preparar(c, k.municipio, numero);
    ASSERT_NO_FATAL_FAILURE(EmitidaComNota(c, "9", meLoteSincrono));
    const auto meus = PedidosDoRps(k.caminho, numero);
    ASSERT_EQ(meus.size(), 1u);
    EXPECT_THAT(meus[0].corpo, HasSubstr(k.corpo));
    EXPECT_EQ(meus[0].acao, k.acao);
    EXPECT_EQ(Assinaturas(meus[0]), k.assinaturas);
  }
}

}  // namespace municipios_https_teste
