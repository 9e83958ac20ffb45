/*
 * Runs the component's public operations against a scripted provider and checks which provider
 * calls follow from one operation, what request data is left in WebService() and which errors are
 * raised. Most tests build a ComponenteDeTeste, attach the provider with Selecionar(), set its
 * switches and canned replies, and then call the operation. The provider's chamadas and the
 * component's pausas record calls and waits in order, and the assertions read both. Selection has
 * to come before any operation that needs a provider, while helpers such as GetNumID and
 * GerarIntegridade also work without one.
 */
#include "nfse/provider/core/MotorNFSeX.h"

#include "nfse/provider/core/tests/ProvedorDeTeste.h"

#include "engines/core/DFeException.h"
#include "engines/core/comp/MemIniFile.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace nfsex_componente_test {

using namespace nfse::provider;
using nfsex_teste::ComponenteDeTeste;
using nfsex_teste::ProvedorDeTeste;

TEST(MotorNFSeX, SemMunicipioTodaOperacaoDizNenhumProvedorSelecionado) {
  TMotorNFSeX c;
  // A marker planted before the calls. The refusal has to come before an operation clears or fills
  // its request, so this text must still be there after GerarLote and Emitir have both been turned
  // down.
  c.WebService().Emite.Protocolo = "fica";
  const std::vector<std::pair<const char*, std::function<void()>>> operacoes = {
      {"GerarLote", [&] { c.GerarLote("1"); }},
      {"Emitir", [&] { c.Emitir("1"); }},
      {"ConsultarSituacao", [&] { c.ConsultarSituacao("P"); }},
      {"ConsultarLoteRps", [&] { c.ConsultarLoteRps("P"); }},
      {"ConsultarNFSePorRps", [&] { c.ConsultarNFSePorRps("1", "A", "1"); }},
      {"ConsultarDPSPorChave", [&] { c.ConsultarDPSPorChave("K"); }},
      {"ConsultarNFSe", [&] { c.ConsultarNFSe(); }},
      {"ConsultarNFSePorNumero", [&] { c.ConsultarNFSePorNumero("1"); }},
      {"ConsultarNFSeServicoTomadoPorTomador", [&] { c.ConsultarNFSeServicoTomadoPorTomador("1", "2"); }},
      {"ObterDANFSE", [&] { c.ObterDANFSE("K"); }},
      {"ConsultarLinkNFSe", [&] { c.ConsultarLinkNFSe({}); }},
      {"CancelarNFSe", [&] { c.CancelarNFSe({}); }},
      {"GerarToken", [&] { c.GerarToken(); }},
      {"EnviarEvento", [&] { c.EnviarEvento({}); }},
      {"ConsultarEvento", [&] { c.ConsultarEvento("K", teCancelamento, 2); }},
      {"ConsultarDFe", [&] { c.ConsultarDFe(5); }},
      {"ConsultarParametros", [&] { c.ConsultarParametros(pmAliquota); }},
      {"ConsultarSeqRps", [&] { c.ConsultarSeqRps(); }},
      {"LinkNFSe", [&] { c.LinkNFSe("1", "X"); }},
  };
  // A missing refusal is recorded without ending the loop, so one faulty operation does not hide
  // the ones after it. An exception of another type is not caught here and fails the whole test.
  for (const auto& [nome, op] : operacoes) {
    try {
      op();
      ADD_FAILURE() << nome << " não recusou";
    } catch (const ENFSeException& e) {
      EXPECT_STREQ(e.what(), "Nenhum provedor selecionado") << nome;
    }
  }
  EXPECT_EQ(c.WebService().Emite.Protocolo, "fica");
}

TEST(MotorNFSeX, EmitirConsultaASituacaoAteTentativasComPausasNoAguardador) {
  ComponenteDeTeste c;
  auto& p = c.Selecionar();
  auto& ws = c.Configuracoes().WebServices();
  ws.SetTentativas(5);
  ws.SetIntervaloTentativas(1500);
  ws.AguardarConsultaRet = 200;
  // Six replies for five attempts: the loop has to end because of the attempt limit, not because
  // the scripted replies ran out.
  p.situacoes = {"2", "2", "2", "2", "2", "2"};
  c.Emitir("7");
  EXPECT_EQ(std::count(p.chamadas.begin(), p.chamadas.end(), "ConsultaSituacao"), 5);
  // The first wait is AguardarConsultaRet (200), and then comes one interval of 1500 for each of
  // the five queries, which makes 1 + 5 = 6 entries.
  EXPECT_EQ(c.pausas, (std::vector<unsigned>{200, 1500, 1500, 1500, 1500, 1500}));
  // The protocol comes from the provider's reply to the send, whereas the batch number is the
  // argument given to Emitir.
  EXPECT_EQ(c.WebService().ConsultaSituacao.Protocolo, "P1");
  EXPECT_EQ(c.WebService().ConsultaSituacao.NumeroLote, "7");
}

TEST(MotorNFSeX, UmaSituacaoTresParaAConsultaEUnitarioNaoConsulta) {
  {
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    c.Configuracoes().WebServices().SetTentativas(5);
    // The "3" ends the loop at once. The "2" behind it would be used up only if the component went
    // on asking, which would show as a second ConsultaSituacao in chamadas.
    p.situacoes = {"3", "2"};
    c.Emitir("7");
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite", "ConsultaSituacao"}));
    EXPECT_EQ(c.pausas, (std::vector<unsigned>{1000}));
  }
  {
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    // The batch query is switched on to show that the sending mode decides first: a unit send has
    // its answer already, so neither a query nor a wait follows.
    p.geral.ConsultaLote = true;
    c.Emitir("7", meUnitario);
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite"}));
    EXPECT_TRUE(c.pausas.empty());
  }
  {  // Asynchronous, but the reply gave neither protocol nor batch.
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    // With the protocol cleared and an empty batch number passed below, a query would have nothing
    // to identify the batch by, so the send must be the last call.
    p.protocoloDoEnvio.clear();
    c.Emitir("");
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite"}));
  }
  {  // The batch query without the situation query waits once before it.
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    // Turning the situation query off sends the flow straight to the batch query, which still has
    // to be preceded by the configured wait of 300.
    p.geral.ConsultaSitLote = false;
    p.geral.ConsultaLote = true;
    c.Configuracoes().WebServices().AguardarConsultaRet = 300;
    c.Emitir("9");
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite", "ConsultaLoteRps"}));
    EXPECT_EQ(c.pausas, (std::vector<unsigned>{300}));
    EXPECT_EQ(c.WebService().ConsultaLoteRps.Protocolo, "P1");
    // The number "9" given to Emitir is not copied here: the batch query goes out by protocol
    // alone, unlike the situation query, which carries both.
    EXPECT_EQ(c.WebService().ConsultaLoteRps.NumeroLote, "");
  }
}

// What the municipality refused has nothing to ask for: no batch query after a refused batch (whose
// protocol is empty), no note query after a refused cancellation.
TEST(MotorNFSeX, UmEnvioOuCancelamentoRecusadoNaoEConsultado) {
  {
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    p.geral.ConsultaLote = true;
    // The batch number is still given in this case, unlike the one with neither protocol nor
    // batch, and both queries are left on, so that the refusal itself has to stop them.
    p.recusa = "Lote recusado";
    p.protocoloDoEnvio.clear();
    c.Emitir("7");
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite"}));
  }
  {  // Accepted, but without a protocol, by a system that asks for the batch by its protocol.
    ComponenteDeTeste c;
    auto& p = c.Selecionar();
    p.geral.ConsultaSitLote = false;
    p.geral.ConsultaLote = true;
    p.protocoloDoEnvio.clear();
    c.Emitir("7");
    EXPECT_EQ(p.chamadas, (std::vector<std::string>{"Emite"}));
  }
  ComponenteDeTeste c;
  auto& p = c.Selecionar();
  // The follow-up query is on and the note number is filled in, the same setting that does lead to
  // ConsultaNFSe after an accepted cancellation. Only the refusal makes the difference.
  p.geral.ConsultaNFSe = true;
  p.recusa = "Nota inexistente";
  TInfCancelamento inf;
  inf.NumeroNFSe = "44";
  c.CancelarNFSe(inf);
  EXPECT_EQ(p.chamadas, (std::vector<std::string>{"CancelaNFSe"}));
}

// The component's errors never show a configured secret, whether in its own message or in the text of the
// exception it wraps, and an address's query values go as "***".
TEST(MotorNFSeX, OErroDoComponenteNaoMostraSegredos) {
  ComponenteDeTeste c;
  c.Selecionar();
  c.Configuracoes().Geral().Emitente.WSSenha = "S3nh4-secreta";
  // A two-character secret checks that short values are masked too. It appears both in the
  // component's own message and in the wrapped exception, so masking just one of the two texts
  // would leave it visible.
  c.Configuracoes().Geral().Emitente.WSChaveAcesso = "k1";
  // The value of token is not configured anywhere. It has to be masked because it sits in the
  // query part of an address, while the parameter's name stays readable.
  const std::runtime_error interna("falha em https://h/ws?token=abc senha S3nh4-secreta chave k1");
  std::string texto;
  try {
    c.GerarException("ERRO: k1 recusada", &interna);
  } catch (const dfe::EDFeException& e) {
    texto = e.what();
  }
  // An empty text would also pass these two absence checks. The two presence checks after them
  // prove that the exception was raised and that its useful content was kept.
  EXPECT_EQ(texto.find("S3nh4-secreta"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("k1"), std::string::npos) << texto;
  EXPECT_NE(texto.find("token=***"), std::string::npos) << texto;
  EXPECT_NE(texto.find("recusada"), std::string::npos) << texto;
}

TEST(MotorNFSeX, CancelarLimpaOMotivoETiraONumeroSoDeUmaChaveNacional) {
  ComponenteDeTeste c;
  c.Selecionar();
  TInfCancelamento inf;
  // A CR LF pair counts as one line break and gives one ";", not two.
  inf.MotCancelamento = "a\r\nb";
  c.CancelarNFSe(inf);
  EXPECT_EQ(c.WebService().CancelaNFSe.InfCancelamento->MotCancelamento, "a;b");

  // A lone CR and a lone LF are each replaced as well, and accented letters lose their accents:
  // "ção"-style text must leave as plain letters, here "çé" as "ce".
  inf.MotCancelamento = "Emissão\rerrada\nçé";
  // The key is built from 8 + 13 + 9 + 20 = 50 characters, so the note number fills positions 22
  // to 30. The runs of 1 and 9 around it make an offset wrong by one show up in the result, and
  // the leading zeros must be kept.
  const std::string chave = "31632012" + std::string(13, '1') + "000000123" + std::string(20, '9');
  ASSERT_EQ(chave.size(), 50u);
  inf.ChaveNFSe = chave;
  c.CancelarNFSe(inf);
  EXPECT_EQ(c.WebService().CancelaNFSe.InfCancelamento->MotCancelamento, "Emissao;errada;ce");
  EXPECT_EQ(c.WebService().CancelaNFSe.InfCancelamento->NumeroNFSe, "000000123");

  // A key of 34 digits is not in the national form, so no number may be cut from it. The same inf
  // is passed again, so the empty result also shows that the 000000123 found before is not carried
  // over.
  inf.ChaveNFSe = "1234567890123456789012345678901234";
  c.CancelarNFSe(inf);
  EXPECT_EQ(c.WebService().CancelaNFSe.InfCancelamento->NumeroNFSe, "");
}

TEST(MotorNFSeX, CancelarConsultaANotaDepoisQuandoOProvedorConsulta) {
  ComponenteDeTeste c;
  auto& p = c.Selecionar();
  p.geral.ConsultaNFSe = true;
  // With range queries on, a single note is asked for as a range that starts and ends at the same
  // number, here 44 to 44.
  p.geral.ConsultaPorFaixa = true;
  TInfCancelamento inf;
  inf.NumeroNFSe = "44";
  inf.NumeroLote = "3";
  c.CancelarNFSe(inf);
  EXPECT_EQ(p.chamadas, (std::vector<std::string>{"CancelaNFSe", "ConsultaNFSe"}));
  const auto& q = *c.WebService().ConsultaNFSe.InfConsultaNFSe;
  EXPECT_EQ(q.tpConsulta, tcPorFaixa);
  EXPECT_EQ(q.NumeroIniNFSe, "44");
  EXPECT_EQ(q.NumeroFinNFSe, "44");
  EXPECT_EQ(q.NumeroLote, "3");
}

TEST(MotorNFSeX, SubstituirVerificaNumeroCodigoENotasNessaOrdem) {
  ComponenteDeTeste c;
  auto& p = c.Selecionar();
  // Returns the error text, or an empty string when the substitution went through, so that each
  // call below can be compared in one line.
  auto mensagem = [&](const std::string& num, const std::string& cod) -> std::string {
    try {
      c.SubstituirNFSe(num, "A", cod, "x\ny");
    } catch (const dfe::EDFeException& e) {
      return e.what();
    }
    return {};
  };
  // Number, code and notes are all missing here, yet just the number is reported. Each later call
  // supplies one more item and so uncovers the next check.
  EXPECT_EQ(mensagem("", ""), "ERRO: Número da NFS-e não informada");
  EXPECT_EQ(mensagem("1", ""), "ERRO: Código de Cancelamento não informado");
  EXPECT_EQ(mensagem("1", "2"), "ERRO: Nenhum RPS adicionado ao Lote");
  c.NotasFiscais().New();
  EXPECT_EQ(mensagem("1", "2"), "");
  EXPECT_EQ(p.chamadas.back(), "SubstituiNFSe");
  // The reason goes through the same line-break cleaning as in a cancellation.
  EXPECT_EQ(c.WebService().SubstituiNFSe.InfCancelamento->MotCancelamento, "x;y");
}

TEST(MotorNFSeX, OsPedidosLevamOQueOChamadorDeu) {
  ComponenteDeTeste c;
  c.Selecionar();
  // Event sequences start at 1, so a zero from the caller is raised to 1 instead of being sent.
  c.ConsultarEvento("K", teCancelamento, 0);
  EXPECT_EQ(c.WebService().ConsultarEvento.nSeqEvento, 1);
  c.ConsultarEvento("K");
  EXPECT_EQ(c.WebService().ConsultarEvento.tpEvento, teNenhum);
  c.ConsultarDFe(std::string("CHAVE"));
  // A query by key leaves NSU at -1 rather than 0, so the request differs from one that asks for
  // NSU 0.
  EXPECT_EQ(c.WebService().ConsultarDFe.NSU, -1);
  EXPECT_EQ(c.WebService().ConsultarDFe.ChaveNFSe, "CHAVE");
  c.ObterDANFSE("K2");
  EXPECT_EQ(c.WebService().ConsultaNFSe.InfConsultaNFSe->tpRetorno, trPDF);
  EXPECT_EQ(c.WebService().ConsultaNFSe.InfConsultaNFSe->tpConsulta, tcPorChave);
  c.ConsultarNFSeServicoPrestadoPorTomador("123", "456", 2);
  const auto& q = *c.WebService().ConsultaNFSe.InfConsultaNFSe;
  EXPECT_EQ(q.tpConsulta, tcServicoPrestado);
  EXPECT_EQ(q.CNPJTomador, "123");
  EXPECT_EQ(q.Pagina, 2);
  // ObterDANFSE left trPDF in this same request a few calls earlier. Reading trXml shows that each
  // query sets the return kind afresh.
  EXPECT_EQ(q.tpRetorno, trXml);
}

TEST(MotorNFSeX, SelecionarCopiaOQueOProvedorExigeEOferece) {
  ComponenteDeTeste c;
  // Set before there is a provider, so the value has to be handed over during selection. The
  // change made after selection must reach the provider at once.
  c.Configuracoes().Arquivos().SetTabServicosExt(true);
  // The hook fills in the provider's requirements before they are copied to the configuration.
  // What it leaves alone, such as RequerCertificado, must stay false there.
  c.preparar = [](ProvedorDeTeste& p) {
    p.geral.Autenticacao().RequerLogin = true;
    p.geral.ServicosDisponibilizados().TestarEnvio = true;
    p.geral.Particularidades.PermiteMaisDeUmServico = true;
  };
  auto& p = c.Selecionar();
  EXPECT_TRUE(p.geral.TabServicosExt);
  const auto& g = c.Configuracoes().Geral();
  EXPECT_TRUE(g.Autenticacao.RequerLogin);
  EXPECT_FALSE(g.Autenticacao.RequerCertificado);
  EXPECT_TRUE(g.ServicosDisponibilizados.TestarEnvio);
  EXPECT_TRUE(g.Particularidades.PermiteMaisDeUmServico);
  c.Configuracoes().Arquivos().SetTabServicosExt(false);
  EXPECT_FALSE(p.geral.TabServicosExt);
}

TEST(MotorNFSeX, GetNumIDENumeroESerieOuIdentificadorLongo) {
  ComponenteDeTeste c;
  EXPECT_THROW(c.GetNumID(nullptr), ENFSeException);
  TNFSe nota;
  // The note's own number wins over the RPS number while it is filled in, giving "15A". Once it is
  // cleared, number and series both come from the RPS: "99B", not "99A".
  nota.Numero = "15";
  nota.SeriePrestacao = "A";
  nota.IdentificacaoRps.Numero = "99";
  EXPECT_EQ(c.GetNumID(&nota), "15A");
  nota.Numero.clear();
  nota.IdentificacaoRps.Serie = "B";
  EXPECT_EQ(c.GetNumID(&nota), "99B");
  c.Configuracoes().Arquivos().NomeLongoNFSe = true;
  c.Configuracoes().WebServices().SetUF("MG");
  nota.DataEmissao = dfe::EncodeDate(2026, 3, 10);
  nota.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  // The parts are the state code for MG, year and month (2603), the CNPJ with its punctuation
  // removed, "56", and the number padded to 15 digits. The series has no place in this form.
  EXPECT_EQ(c.GetNumID(&nota), "31" "2603" "11222333000181" "56" "000000000000099");
}

TEST(MotorNFSeX, LinkNFSeSemNotasUsaOsArgumentosEAConfiguracao) {
  ComponenteDeTeste c;
  auto& p = c.Selecionar();
  TMemIniFile ini;
  // The first template covers both sources: number and verification code come from the arguments,
  // the CNPJ from the configured issuer. The municipality name has no value here, so its marker
  // becomes empty and the address ends in "/".
  ini.SetText("[M]\r\nProLinkURL=https://p/%NumeroNFSe%/%CodVerif%/%Cnpj%/%xMunicipio%\r\n"
              "HomLinkURL=https://h/%NumeroNFSe%\r\n");
  p.ws.LoadLinkUrlProducao(ini, "M");
  p.ws.LoadLinkUrlHomologacao(ini, "M");
  c.Configuracoes().Geral().Emitente.CNPJ = "11222333000181";
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taProducao;
  EXPECT_EQ(c.LinkNFSe("15", "AB12"), "https://p/15/AB12/11222333000181/");
  // The environment is read at each call, so changing it is enough to switch templates without
  // loading them again.
  c.Configuracoes().WebServices().Ambiente = dfeConversao::taHomologacao;
  EXPECT_EQ(c.LinkNFSe("16", "X"), "https://h/16");
}

TEST(MotorNFSeX, GerarIntegridadeIgnoraBrancosEUsaAChaveDeAcesso) {
  ComponenteDeTeste c;
  c.Configuracoes().Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  c.Configuracoes().Geral().Emitente.WSChaveAcesso = "K";
  // The CR LF, the indentation and the tab are dropped before hashing, so an indented document and
  // its compact form share one digest. The 128 characters are the 64 bytes of SHA-512 in
  // hexadecimal.
  const std::string a = c.GerarIntegridade("<a>\r\n  <b>1</b>\t</a>");
  const std::string b = c.GerarIntegridade("<a><b>1</b></a>");
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), 128u);
  // sha512sum of "<a><b>1</b></a>K"
  EXPECT_EQ(a,
            "3e4b9d855f86773db4c39eae489de7e36ba70cc1098925fd11e5b0b1ddc3b1bb"
            "c06b91ca8d434bdd72c163558e4023afd311049064f05c83f1c89c86493f6f20");
  // The text stays the same and only the key changes, which proves that the key takes part in the
  // digest.
  c.Configuracoes().Geral().Emitente.WSChaveAcesso = "L";
  EXPECT_NE(c.GerarIntegridade("<a><b>1</b></a>"), a);
}

}  // namespace nfsex_componente_test
