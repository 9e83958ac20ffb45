// The ABRASF v2 provider: the emission message in its shapes, the reply of a synchronous batch stored into
// the notes, the message lists sorted into errors and alerts, and the services the layout does not have.
#include "nfse/provider/abrasf/ZIRoNFSeProviderABRASFv2.h"

#include "fiscal/engine/DFeException.h"
#include "fiscal/engine/ssl/tests/TestCertificado.h"
#include "nfse/provider/abrasf/NFSeR_ABRASFv2.h"
#include "nfse/provider/abrasf/tests/Abrasf2Nota.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ZIRoNFSeX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace abrasf2_teste;
using ::testing::HasSubstr;

// The layout as a unit would take it, with the services still to be built answering nothing.
class ProvedorAbrasf2 : public TZIRoNFSeProviderABRASFv2 {
 public:
  using TZIRoNFSeProviderABRASFv2::LerRespostaEmite;
  using TZIRoNFSeProviderABRASFv2::MontarPedidoConsultaSituacao;
  using TZIRoNFSeProviderABRASFv2::MontarPedidoGerarToken;
  using TZIRoNFSeProviderABRASFv2::TZIRoNFSeProviderABRASFv2;

 protected:
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& n) override { return std::make_unique<TNFSeW_ABRASFv2>(*this, n); }
  std::unique_ptr<TNFSeRClass> NovoLeitorXml(TNFSe& n) override { return std::make_unique<TNFSeR_ABRASFv2>(*this, n); }
  std::unique_ptr<TZIRoNFSeXWebservice> NovoClienteWebService(TMetodo) override {
    throw dfe::EZIRoDFeException("sem cliente");
  }
#define QV_PENDENTE(S, R)                                                 \
  void MontarPedido##S(R&) override {}                                    \
  void EmbrulharPedido##S(R&, const TNFSeParamsResponse&) override {}     \
  void LerResposta##S(R&) override {}
  QV_PENDENTE(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
  QV_PENDENTE(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
  QV_PENDENTE(ConsultaNFSe, TNFSeConsultaNFSeResponse)
  QV_PENDENTE(CancelaNFSe, TNFSeCancelaNFSeResponse)
  QV_PENDENTE(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
#undef QV_PENDENTE
};

class Componente : public TZIRoNFSeX {
 public:
  std::shared_ptr<ProvedorAbrasf2> provedor;

 protected:
  IZIRoNFSeXProviderRef CriarProvider() override {
    provedor = TZIRoNFSeXProvider::Criar<ProvedorAbrasf2>(this);
    return provedor;
  }
};

class Abrasf2 : public ::testing::Test {
 public:
  void SetUp() override {
    pasta = ssltest::PastaTemp() + "/abrasf2-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(pasta);
    comp.Configuracoes().Arquivos().SetPathSalvar(pasta);
    comp.Configuracoes().Arquivos().Salvar = false;
    comp.Configuracoes().Geral().Emitente.CNPJ = "11222333000181";
    comp.Configuracoes().Geral().Emitente.InscMun = "12345";
    comp.SetProvedor(proFuturize, ve202);
    p = comp.provedor.get();
    p->GetConfigSchemas().Validar = false;
  }
  void TearDown() override { std::filesystem::remove_all(pasta); }

  void AdicionarNota(const char* numero) {
    auto& n = comp.NotasFiscais().New().NFSe();
    n = NotaBase();
    n.IdentificacaoRps.Numero = numero;
  }
  TNFSeEmiteResponse& Gerar(const std::string& lote, TmodoEnvio modo) {
    auto& r = comp.WebService().Gerar;
    r.Clear();
    r.NumeroLote = lote;
    r.ModoEnvio = modo;
    p->GeraLote();
    return r;
  }
  std::string Codigos(const TNFSeEventoCollection& l) {
    std::string s;
    for (int i = 0; i < l.Count(); ++i) s += l[i].Codigo + ":" + l[i].Descricao + ";";
    return s;
  }

  std::string pasta;
  Componente comp;
  ProvedorAbrasf2* p = nullptr;
};

TEST_F(Abrasf2, SynchronousBatchOfTwoWithTheDefaults) {
  AdicionarNota("1");
  AdicionarNota("2");
  const auto& r = Gerar("15", meLoteSincrono);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  const std::string ns(kNameSpaceAbrasfV2);
  EXPECT_THAT(r.ArquivoEnvio,
              ::testing::StartsWith("<EnviarLoteRpsSincronoEnvio xmlns=\"" + ns +
                                    "\"><LoteRps Id=\"Lote_15\" versao=\"2.00\"><NumeroLote>15</NumeroLote>"
                                    "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"
                                    "<InscricaoMunicipal>12345</InscricaoMunicipal><QuantidadeRps>2</QuantidadeRps>"
                                    "<ListaRps><Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_1A\"><Rps>"));
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("</Rps><Rps><InfDeclaracaoPrestacaoServico Id=\"Dec_2A\">"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>"));
  EXPECT_EQ(p->GetConfigMsgDados().DadosCabecalho,
            "<cabecalho versao=\"2.00\" xmlns=\"" + ns + "\"><versaoDados>2.00</versaoDados></cabecalho>");
}

TEST_F(Abrasf2, PrefixedMessageWithASecondNamespace) {
  auto& m = p->GetConfigMsgDados();
  m.Prefixo = "nfse";
  m.LoteRpsSincrono.xmlns = "urn:teste:mensagens";
  m.LoteRps.xmlns = "urn:teste:mensagens";
  m.XmlRps.xmlns = "urn:teste:tipos";
  p->GetConfigMsgDados().GerarPrestadorLoteRps = true;
  AdicionarNota("1");
  const auto& r = Gerar("15", meLoteSincrono);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_THAT(r.ArquivoEnvio,
              ::testing::StartsWith("<nfse:EnviarLoteRpsSincronoEnvio xmlns:nfse=\"urn:teste:mensagens\" "
                                    "xmlns=\"urn:teste:tipos\"><nfse:LoteRps Id=\"Lote_15\" versao=\"2.00\">"
                                    "<NumeroLote>15</NumeroLote><Prestador><CpfCnpj><Cnpj>11222333000181</Cnpj>"
                                    "</CpfCnpj><InscricaoMunicipal>12345</InscricaoMunicipal></Prestador>"
                                    "<QuantidadeRps>1</QuantidadeRps><ListaRps><Rps><InfDeclaracaoPrestacaoServico"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</ListaRps></nfse:LoteRps></nfse:EnviarLoteRpsSincronoEnvio>"));
}

TEST_F(Abrasf2, UnitaryEmissionHoldsTheRpsAndChecksItsLimits) {
  p->GetConfigGeral().NumMinRpsEnviar = 2;
  AdicionarNota("1");
  const auto& r = Gerar("15", meUnitario);
  ASSERT_EQ(r.Erros.Count(), 0) << Codigos(r.Erros);
  EXPECT_THAT(r.ArquivoEnvio, ::testing::StartsWith("<GerarNfseEnvio xmlns=\"" + std::string(kNameSpaceAbrasfV2) +
                                                    "\"><Rps><InfDeclaracaoPrestacaoServico"));
  EXPECT_THAT(r.ArquivoEnvio, ::testing::EndsWith("</Rps></GerarNfseEnvio>"));
  AdicionarNota("2");
  const auto& r2 = Gerar("15", meUnitario);
  EXPECT_THAT(Codigos(r2.Erros), HasSubstr("X003:Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"));
  EXPECT_EQ(r2.ArquivoEnvio, "");
  comp.NotasFiscais().Clear();
  const auto& r3 = Gerar("", meLoteSincrono);
  EXPECT_THAT(Codigos(r3.Erros), HasSubstr("X111:"));
  EXPECT_THAT(Codigos(r3.Erros), HasSubstr("X002:"));
}

TEST_F(Abrasf2, RepliesSortedIntoErrorsAndAlerts) {
  struct Caso {
    const char* nome;
    const char* xml;
    const char* erros;
    const char* alertas;
  } casos[] = {
      {"alert code, dropped empty message",
       "<EnviarLoteRpsResposta><Protocolo>P9</Protocolo><ListaMensagemRetorno>"
       "<MensagemRetorno><Codigo>L000</Codigo><Mensagem>Aviso</Mensagem></MensagemRetorno>"
       "<MensagemRetorno><Codigo>E160</Codigo><Mensagem></Mensagem></MensagemRetorno>"
       "<MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS já informado</Mensagem><Correcao>Outro</Correcao>"
       "</MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>",
       "E10:RPS já informado;", "L000:Aviso;"},
      {"alert list whatever the code",
       "<EnviarLoteRpsResposta><ListaMensagemAlertaRetorno><MensagemRetorno><Codigo>E99</Codigo>"
       "<Mensagem>Só aviso</Mensagem></MensagemRetorno></ListaMensagemAlertaRetorno></EnviarLoteRpsResposta>",
       "", "E99:Só aviso;"},
      {"a lone message under the root",
       "<EnviarLoteRpsResposta><MensagemRetorno><Codigo>E4</Codigo><Mensagem>Falhou</Mensagem></MensagemRetorno>"
       "</EnviarLoteRpsResposta>",
       "E4:Falhou;", ""},
  };
  for (const auto& c : casos) {
    auto& r = comp.WebService().Emite;
    r.Clear();
    r.ModoEnvio = meLoteAssincrono;
    r.Sucesso = true;
    r.ArquivoRetorno = c.xml;
    p->LerRespostaEmite(r);
    EXPECT_EQ(Codigos(r.Erros), c.erros) << c.nome;
    EXPECT_EQ(Codigos(r.Alertas), c.alertas) << c.nome;
    EXPECT_EQ(r.Sucesso, std::string(c.erros).empty()) << c.nome;
  }
  auto& r = comp.WebService().Emite;
  EXPECT_EQ(r.Protocolo, "");
  r.Clear();
  r.Sucesso = true;
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X201:WebService retornou um XML vazio.;");
  EXPECT_FALSE(r.Sucesso);
}

std::string CompNfse(const char* numero, const char* rps) {
  return std::string("<CompNfse><Nfse><InfNfse><Numero>") + numero + "</Numero><CodigoVerificacao>V" + numero +
         "</CodigoVerificacao><DataEmissao>2026-01-05T10:31:00</DataEmissao><DeclaracaoPrestacaoServico>"
         "<InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" +
         rps + "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps></InfDeclaracaoPrestacaoServico>"
               "</DeclaracaoPrestacaoServico></InfNfse></Nfse></CompNfse>";
}

TEST_F(Abrasf2, SynchronousReplyStoresEachNoteAndStopsAtAMissingInfNfse) {
  AdicionarNota("1");
  AdicionarNota("2");
  auto& r = comp.WebService().Emite;
  r.Clear();
  r.ModoEnvio = meLoteSincrono;
  r.ArquivoRetorno = "<EnviarLoteRpsSincronoResposta><ListaNfse>" + CompNfse("501", "2") +
                     "<CompNfse><Nfse><Outro/></Nfse></CompNfse>" + CompNfse("502", "1") +
                     "</ListaNfse></EnviarLoteRpsSincronoResposta>";
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros).substr(0, 5), "X999:");
  EXPECT_THAT(Codigos(r.Erros), HasSubstr("InfNfse"));
  EXPECT_FALSE(r.Sucesso);
  ASSERT_EQ(r.Resumos.Count(), 1);
  EXPECT_EQ(r.Resumos[0].NumeroNota, "501");
  EXPECT_EQ(r.Resumos[0].NumeroRps, "2");
  EXPECT_EQ(r.NumeroNota, "501");
  EXPECT_EQ(r.CodigoVerificacao, "V501");
  // The note of RPS 2 holds its NFS-e; the one of RPS 1 was never reached.
  EXPECT_THAT(comp.NotasFiscais()[1].XmlNfse(), HasSubstr("<Numero>501</Numero>"));
  EXPECT_EQ(comp.NotasFiscais()[0].XmlNfse(), "");
  EXPECT_EQ(comp.NotasFiscais().Count(), 2u);

  r.Clear();
  r.ModoEnvio = meLoteSincrono;
  r.ArquivoRetorno = "<EnviarLoteRpsSincronoResposta><ListaNfse/></EnviarLoteRpsSincronoResposta>";
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X203:Não foi retornado nenhuma NFSe.;");
  EXPECT_FALSE(r.Sucesso);
  r.Clear();
  r.ModoEnvio = meUnitario;
  r.ArquivoRetorno = "<GerarNfseResposta/>";
  p->LerRespostaEmite(r);
  EXPECT_EQ(Codigos(r.Erros), "X202:Lista de NFSe não encontrada! (ListaNfse);");
}

TEST_F(Abrasf2, ServicesTheLayoutDoesNotHaveRaiseAndLeaveTheComponentIdle) {
  TNFSeConsultaSituacaoResponse s;
  TNFSeGerarTokenResponse t;
  for (const auto& chamar : std::vector<std::function<void()>>{[&] { p->MontarPedidoConsultaSituacao(s); },
                                                               [&] { p->MontarPedidoGerarToken(t); }}) {
    comp.SetStatus(stNFSeRecepcao);
    try {
      chamar();
      FAIL() << "no exception";
    } catch (const dfe::EZIRoDFeException& e) {
      EXPECT_STREQ(e.what(), "Serviço não implementado para este provedor.");
    }
    EXPECT_EQ(comp.Status(), stNFSeIdle);
  }
}

}  // namespace
