/*
 * Checks the settings read for a provider: the Params text split into names and values, the
 * service addresses with their fallback, and the empty state of new records. The ini texts are
 * given in memory, so no file is needed. Several cases load the same object twice, to show that
 * nothing of the first load survives the second.
 */
#include "nfse/provider/core/ConfigProvedor.h"

#include "engines/core/comp/MemIniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace nfsex_config_provedor_test {

using namespace nfse::provider;

// Names are compared without case or outer blanks. "A:" exists with an empty value, which
// ValorParametro alone cannot tell from a missing name, so TemParametro is asked too.
TEST(ConfigParams, NomesAparadosSemCaixaEValoresMultiplos) {
  TNFSeXConfigParams p;
  p.SetAsString("  NaoDividir100:|Assinar:AssRps,AssLoteRps|A:|B:x,y  ");
  EXPECT_TRUE(p.TemParametro(" NaoDividir100 "));
  EXPECT_TRUE(p.TemParametro("a"));
  EXPECT_EQ(p.ValorParametro("A"), "");
  EXPECT_EQ(p.ValorParametro("b"), "x,y");
  EXPECT_TRUE(p.ParamTemValor("Assinar", "assrps"));
  EXPECT_TRUE(p.ParamTemValor("assinar", "AssLoteRps"));
  // An empty value never counts as found, although the parameter itself exists.
  EXPECT_FALSE(p.ParamTemValor("Assinar", ""));
  EXPECT_FALSE(p.ParamTemValor("Ausente", "AssRps"));
  EXPECT_FALSE(p.TemParametro("Ausente"));
  EXPECT_EQ(p.AsString(), "NaoDividir100:|Assinar:AssRps,AssLoteRps|A:|B:x,y");
}

TEST(ConfigParams, UmParSeDivideSoNoPrimeiroDoisPontosEUmTextoNovoSubstitui) {
  TNFSeXConfigParams p;
  // The address has a colon before its port: splitting at each colon would lose "8443".
  p.SetAsString("URLProducao:nfse.exemplo.gov.br:8443|SubVersao:1");
  EXPECT_EQ(p.ValorParametro("URLProducao"), "nfse.exemplo.gov.br:8443");
  EXPECT_EQ(p.ValorParametro("SubVersao"), "1");
  p.SetAsString("Outro:2");
  EXPECT_FALSE(p.TemParametro("SubVersao"));
  EXPECT_EQ(p.ValorParametro("Outro"), "2");
}

TEST(ConfigWebServices, RecepcionarServeTodosOsServicosESegundaCargaSubstitui) {
  TMemIniFile ini;
  ini.SetText(
      "[1]\nProRecepcionar=https://a/rec\nProCancelarNFSe=https://a/canc\nHomRecepcionar=https://h/rec\n"
      "ProLinkURL=https://a/link?n=%NumeroNFSe%\nProSoapAction=urn:x\nHomNameSpace=urn:h\n"
      "[2]\nProRecepcionar=https://b/unico\n[3]\nNome=Vazia\n");
  TConfigWebServices ws;
  ws.LoadUrlProducao(ini, "1");
  ws.LoadUrlHomologacao(ini, "1");
  ws.LoadLinkUrlProducao(ini, "1");
  ws.LoadSoapActionProducao(ini, "1");
  ws.LoadNameSpaceHomologacao(ini, "1");
  EXPECT_EQ(ws.Producao().Recepcionar(), "https://a/rec");
  EXPECT_EQ(ws.Producao().CancelarNFSe(), "https://a/canc");
  // Section 1 has no line for this service, so it takes the ProRecepcionar address, while the
  // cancel service keeps its own.
  EXPECT_EQ(ws.Producao().ConsultarSeqRps(), "https://a/rec");
  EXPECT_EQ(ws.Producao().TesteEnvio(), "https://a/rec");
  EXPECT_EQ(ws.Homologacao().GerarNFSe(), "https://h/rec");
  EXPECT_EQ(ws.Producao().LinkURL(), "https://a/link?n=%NumeroNFSe%");
  EXPECT_EQ(ws.Producao().SoapAction(), "urn:x");
  EXPECT_EQ(ws.Homologacao().NameSpace(), "urn:h");

  ws.LoadUrlProducao(ini, "2");
  EXPECT_EQ(ws.Producao().CancelarNFSe(), "https://b/unico");
  EXPECT_EQ(ws.Producao().ConsultarNFSeServicoTomado(), "https://b/unico");

  // Section 3 holds nothing but a name, so each load must clear what was there before.
  ws.LoadUrlProducao(ini, "3");
  ws.LoadUrlHomologacao(ini, "3");
  ws.LoadLinkUrlProducao(ini, "3");
  ws.LoadSoapActionProducao(ini, "3");
  ws.LoadNameSpaceHomologacao(ini, "3");
  EXPECT_EQ(ws.Producao().Recepcionar(), "");
  EXPECT_EQ(ws.Producao().CancelarNFSe(), "");
  EXPECT_EQ(ws.Homologacao().GerarNFSe(), "");
  EXPECT_EQ(ws.Producao().LinkURL(), "");
  EXPECT_EQ(ws.Producao().SoapAction(), "");
  EXPECT_EQ(ws.Homologacao().NameSpace(), "");
}

TEST(ConfigGeral, ParamsVemDaSecaoERegistroNovoEstaVazio) {
  TMemIniFile ini;
  ini.SetText("[3205002]\nParams=SubVersao:1\n");
  TConfigGeral g;
  // A plain new object is read before any load, so a member without an initial value would show
  // here.
  EXPECT_EQ(g.NumMaxRpsEnviar, 0);
  EXPECT_FALSE(g.ServicosDisponibilizados().CancelarNfse);
  EXPECT_EQ(g.Provedor, proNenhum);
  g.LoadParams(ini, "3205002");
  EXPECT_EQ(g.Params().ValorParametro("SubVersao"), "1");
}

}  // namespace nfsex_config_provedor_test
